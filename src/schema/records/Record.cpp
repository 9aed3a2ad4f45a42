/*
 * Moves values between JSON and record members. A Cell holds a typed pointer, and Setter or Getter
 * picks the conversion by that type. TableLayout joins names and cells by index alone, so the
 * cells handed to Read and Write must come in the order that the constructor saw.
 */
#include "schema/records/Record.h"

#include "base/Text.h"
#include "schema/sql/JsonTable.h"

namespace {

/// The number that a value stands for, or a null.
Json ToNumber(const Json& value) {
    // A bool counts as 1 or 0; other values that are no text, null among them, pass through
    // unchanged.
    if (value.IsBool()) return static_cast<int>(value.AsBool());
    if (!value.IsString()) return value;
    // The whole number is tried first, since a double is exact only up to 2^53. Text that neither
    // parser takes becomes 0.
    if (const std::optional<int64_t> whole = ParseInt64(value.AsString())) return *whole;
    return ParseDouble(value.AsString()).value_or(0);
}

std::string ToText(const Json& value) {
    return value.IsString() || value.IsNull() ? value.AsString() : value.Dump();
}

struct Setter {
    const Json& value;

    void operator()(int32_t* member) const { *member = ToNumber(value).AsInt32(); }
    void operator()(int64_t* member) const { *member = ToNumber(value).AsInt64(); }
    void operator()(float* member) const { *member = static_cast<float>(ToNumber(value).AsReal()); }
    void operator()(double* member) const { *member = ToNumber(value).AsReal(); }
    void operator()(std::string* member) const { *member = ToText(value); }
    // Keeps a null apart from an empty text, which a plain string member cannot do.
    void operator()(std::optional<std::string>* member) const {
        *member = value.IsNull() ? std::nullopt : std::optional(ToText(value));
    }
};

struct Getter {
    Json operator()(const auto* member) const { return *member; }
    Json operator()(std::optional<std::string>* member) const { return *member ? Json(**member) : Json(); }
};

} // namespace

Json Cell::Get() const {
    return std::visit(Getter(), m_member);
}

void Cell::Set(const Json& value) const {
    std::visit(Setter{value}, m_member);
}

std::string_view Cell::GetTypeWord() const {
    // The word follows the value held now, so an empty optional counts as text.
    const Json value = Get();
    if (value.IsInteger()) return COLTYPE_INT;
    return value.IsReal() ? COLTYPE_FLOAT : COLTYPE_TEXT;
}

TableLayout::TableLayout(std::string_view table_name, std::string_view column_list, const std::vector<Cell>& cells)
    : m_table_name(table_name) {
    const std::vector<std::string> names = Split(column_list, ",");
    for (size_t i = 0; i < cells.size(); ++i) {
        // The macro's text has a space after each comma, which would otherwise end up in the
        // column name.
        const std::string_view name = Trim(names[i]);
        m_scheme.Set(name, name == "id" ? COLTYPE_INT_PK : cells[i].GetTypeWord());
    }
}

void TableLayout::Read(const Json& object, const std::vector<Cell>& cells) const {
    const Json::Map& columns = m_scheme.Members();
    const Json::Map& members = object.Members();
    for (size_t i = 0; i < columns.size(); ++i) {
        // Nearly every object has the table's own order, which saves the search.
        const std::string& name = columns[i].first;
        const Json* value = i < members.size() && members[i].first == name ? &members[i].second : object.Find(name);
        // A key that is present with a null still sets its cell.
        if (value) cells[i].Set(*value);
    }
}

Json TableLayout::Write(const std::vector<Cell>& cells) const {
    // Copying the scheme brings the keys in column order; each type word is then overwritten.
    Json::Map members = m_scheme.Members();
    for (size_t i = 0; i < members.size(); ++i) members[i].second = cells[i].Get();
    return Json::MakeObject(std::move(members));
}

const TableLayout* FindLayout(std::string_view table_name) {
    // User tables come first and win if a name is in two lists.
    for (const auto* layouts : {&GetUserLayouts(), &GetMasterLayouts(), &GetServerLayouts()}) {
        for (const TableLayout* layout : *layouts) {
            if (layout->GetTableName() == table_name) return layout;
        }
    }
    return nullptr;
}
