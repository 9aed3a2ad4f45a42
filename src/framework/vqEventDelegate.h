#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "base/Delegate.h"
#include "engine/scene/Component.h"

/// A callback that a blueprint can set: a component and the name of a method that it describes, with a source for each
/// argument. It can also hold a plain callback.
class vqEventDelegate {
public:
    /// A callback without arguments that knows its method's name, if its target is a component that describes it.
    struct CallBack {
        CallBack() = default;
        CallBack(Delegate<void()> plain) : call(std::move(plain)) {}

        template <class Function>
        CallBack(Binding<Function> binding) : call(binding) {
            if constexpr (requires { Ref<Component>(binding.function.target); }) {
                using Method = decltype(binding.function.method);
                Name(binding.function.target, [&](const std::any& described) {
                    const Method* method = std::any_cast<Method>(&described);
                    return method && *method == binding.function.method;
                });
            }
        }

        Delegate<void()> call;
        Ref<Component> target;
        std::string method_name;

    private:
        void Name(Ref<Component> component, const std::function<bool(const std::any&)>& is_the_method);
    };

    /// One argument: a fixed value, or else a described field of an object, or else that object.
    class Parameter {
    public:
        static void Describe(Fields<Parameter>& fields);

        Parameter() = default;
        Parameter(Ref<Object> object, std::string field) : m_obj(object), m_field(std::move(field)) {}
        explicit Parameter(std::any value) : m_value(std::move(value)) {}

        std::any Getvalue() const;
        void Setvalue(std::any value) { m_value = std::move(value); }
        const std::type_info& GetFieldType() const;

    private:
        Ref<Object> m_obj;
        std::string m_field;
        std::any m_value;
    };

    using Entry = std::shared_ptr<vqEventDelegate>;
    using List = std::vector<Entry>;

    static void Describe(Fields<vqEventDelegate>& fields);

    vqEventDelegate() = default;
    explicit vqEventDelegate(const CallBack& callback) { Set(callback); }
    vqEventDelegate(Ref<Component> target, std::string method_name) { Set(target, std::move(method_name)); }

    void Set(const CallBack& callback);
    void Set(Ref<Component> target, std::string method_name);

    Ref<Component> GetTarget() const { return TARGET; }
    void SetTarget(Ref<Component> target) { TARGET = target; }
    const std::string& GetMethodName() const { return METHOD_NAME; }
    void SetMethodName(std::string name) { METHOD_NAME = std::move(name); }

    /// Forgets the plain callback and the parameters; `Clear` also the target and the name.
    void Reset();
    void Clear() { Set(nullptr, {}); }

    bool IsValid() const { return m_cached_callback || IsNamed(); }
    bool IsEnabled() const { return m_cached_callback || (TARGET && TARGET->IsEnabled()); }

    /// Whether anything was called. Arguments of the wrong type make the call fall through silently.
    bool Execute();

    bool Equals(std::nullptr_t) const { return !IsValid(); }
    bool Equals(const CallBack& callback) const;
    bool Equals(const vqEventDelegate& other) const;

    /// "Class/Method", or "[delegate]" for a plain callback.
    std::string ToString() const;

    static const std::string& GetMethodName(const CallBack& callback) { return callback.method_name; }
    static bool IsValid(const CallBack& callback) { return callback.call.IsAlive(); }
    static bool IsNullOrEmpty(std::string_view text) { return text.empty(); }

    /// Runs the entries in order, also those that they add, and drops the one-shot ones.
    static void Execute(List& list);
    static bool IsValid(const List& list);
    static Entry Set(List& list, const CallBack& callback);
    static void Set(List& list, Entry entry) { list = {std::move(entry)}; }

    /// Nothing is added that is there already.
    static Entry Add(List& list, const CallBack& callback, bool one_shot = false);
    static void Add(List& list, const vqEventDelegate& ev) { Add(list, ev, ev.m_one_shot); }
    static void Add(List& list, const vqEventDelegate& ev, bool one_shot);

    static bool Remove(List& list, const CallBack& callback) { return Remove(list, vqEventDelegate(callback)); }
    static bool Remove(List& list, const vqEventDelegate& ev);

    bool m_one_shot = false;
    std::vector<std::shared_ptr<Parameter>> PARAMETERS;

private:
    bool IsNamed() const { return TARGET && !METHOD_NAME.empty(); }
    static List::iterator Find(List& list, const vqEventDelegate& wanted);

    Ref<Component> TARGET;
    std::string METHOD_NAME;
    Delegate<void()> m_cached_callback;
};
