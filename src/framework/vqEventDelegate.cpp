/*
 * Binds a component's method by name, or holds a plain callback, and runs it with arguments
 * gathered from parameter sources. Setting a delegate resets its callback and parameters first,
 * then stores either a target with a method name or the plain call. Running it prefers the plain
 * call; otherwise the name is looked up on the target, the sources are read, and output arguments
 * are written back to them. The list functions build on this, with equality deciding what counts
 * as a duplicate.
 */
#include "framework/vqEventDelegate.h"

#include <algorithm>

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

// Searches the component's own method table first and then each base's, so the most derived match
// wins. Without a match the target stays null, and the delegate falls back on the plain call.
void vqEventDelegate::CallBack::Name(Ref<Component> component,
                                     const std::function<bool(const std::any&)>& is_the_method) {
    const ObjectType& type = component->GetType();
    for (const FieldTable* table = type.fields ? &type.fields() : nullptr; table; table = table->base) {
        const auto method = std::ranges::find_if(table->methods, is_the_method, &MethodInfo::pointer);
        if (method == table->methods.end()) continue;
        target = component;
        method_name = method->name;
        return;
    }
}

void vqEventDelegate::Parameter::Describe(Fields<Parameter>& fields) {
    fields.Add("m_obj", &Parameter::m_obj);
    fields.Add("m_field", &Parameter::m_field);
}

std::any vqEventDelegate::Parameter::Getvalue() const {
    // A fixed value wins over the object, even when both are there. With neither, the result is an
    // empty `any`.
    if (m_value.has_value() || !m_obj) return m_value;
    if (const FieldRef field = m_obj->FindField(m_field)) return field.type->Box(field.address);

    // A parameter's type has to match exactly, and these are the two that methods take.
    if (const Ref<SceneObject> object = m_obj.As<SceneObject>()) return object;
    return m_obj;
}

const std::type_info& vqEventDelegate::Parameter::GetFieldType() const {
    return m_value.has_value() || !m_obj ? m_value.type() : m_obj->GetType().id;
}

void vqEventDelegate::Describe(Fields<vqEventDelegate>& fields) {
    fields.Add("TARGET", &vqEventDelegate::TARGET);
    fields.Add("METHOD_NAME", &vqEventDelegate::METHOD_NAME);
    fields.Add("PARAMETERS", &vqEventDelegate::PARAMETERS);
}

void vqEventDelegate::Set(const CallBack& callback) {
    Set(callback.target, callback.method_name);
    // This must follow the other `Set`, whose `Reset` would wipe the callback. A named method is
    // kept by name alone and looked up again at each call.
    if (!IsNamed()) m_cached_callback = callback.call;
}

void vqEventDelegate::Set(Ref<Component> target, std::string method_name) {
    Reset();
    TARGET = target;
    METHOD_NAME = std::move(method_name);
}

void vqEventDelegate::Reset() {
    m_cached_callback = nullptr;
    PARAMETERS.clear();
}

bool vqEventDelegate::Execute() {
    if (m_cached_callback) {
        m_cached_callback();
        return true;
    }
    const MethodRef method = IsNamed() ? TARGET->FindMethod(METHOD_NAME) : MethodRef();
    if (!method) return false;

    const std::vector<MethodInfo::Parameter>& wanted = method.info->parameters;
    // A differing count discards all the sources, not just the surplus: with one set and two
    // wanted, both become null here and then empty parameters below.
    if (PARAMETERS.size() != wanted.size()) PARAMETERS.assign(wanted.size(), nullptr);
    std::vector<std::any> arguments;
    for (std::shared_ptr<Parameter>& source : PARAMETERS) {
        if (!source) source = Make<Parameter>();
        arguments.push_back(source->Getvalue());
    }

    // The call may set this entry anew.
    const auto sources = PARAMETERS;
    try {
        method(arguments);
    } catch (const ArgumentError&) {
        return true;
    }
    for (size_t i = 0; i < wanted.size(); ++i) {
        if (wanted[i].is_output) sources[i]->Setvalue(arguments[i]);
    }
    return true;
}

bool vqEventDelegate::Equals(const CallBack& callback) const {
    return Equals(vqEventDelegate(callback));
}

bool vqEventDelegate::Equals(const vqEventDelegate& other) const {
    // Parameters and the one-shot mark don't count, so two delegates that differ only in those are
    // duplicates to the lists.
    return TARGET == other.TARGET && METHOD_NAME == other.METHOD_NAME && m_cached_callback == other.m_cached_callback;
}

std::string vqEventDelegate::ToString() const {
    if (IsNamed()) return TARGET->GetType().GetName() + "/" + METHOD_NAME;
    return m_cached_callback.IsSet() ? "[delegate]" : "";
}

void vqEventDelegate::Execute(List& list) {
    for (size_t i = 0; i < list.size();) {
        // The copy keeps the delegate alive while it runs, even if its own call removes it from
        // the list.
        const Entry entry = list[i];
        if (entry) entry->Execute();

        // If the call took the entry away, whatever stands there now is next.
        if (i >= list.size() || list[i] != entry) continue;
        if (entry && entry->m_one_shot) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

bool vqEventDelegate::IsValid(const List& list) {
    return std::ranges::any_of(list, [](const Entry& entry) { return entry && entry->IsValid(); });
}

vqEventDelegate::Entry vqEventDelegate::Set(List& list, const CallBack& callback) {
    list.clear();
    return Add(list, callback);
}

vqEventDelegate::Entry vqEventDelegate::Add(List& list, const CallBack& callback, bool one_shot) {
    const vqEventDelegate entry(callback);
    Add(list, entry, one_shot);
    // An equal entry is there after `Add` in either case, so the iterator can be dereferenced. For
    // a duplicate it is the older entry, which keeps its own one-shot mark.
    return *Find(list, entry);
}

void vqEventDelegate::Add(List& list, const vqEventDelegate& ev, bool one_shot) {
    // The list gets its own copy of the delegate, but the copy shares the parameter objects with
    // `ev`.
    if (Find(list, ev) == list.end()) list.emplace_back(Make<vqEventDelegate>(ev))->m_one_shot = one_shot;
}

bool vqEventDelegate::Remove(List& list, const vqEventDelegate& ev) {
    const auto found = Find(list, ev);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

vqEventDelegate::List::iterator vqEventDelegate::Find(List& list, const vqEventDelegate& wanted) {
    return std::ranges::find_if(list, [&](const Entry& entry) { return entry && entry->Equals(wanted); });
}
