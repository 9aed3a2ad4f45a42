#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/Json.h"

/// One column of one record: a reference to the member that holds it.
class Cell {
public:
    template <class Value>
        requires(!std::same_as<Value, Cell>)
    Cell(Value& member) : m_member(&member) {}

    Json Get() const;

    /// Converts as far as it can: digits in a text are a number, any other text is 0, and a number can be a text.
    void Set(const Json& value) const;

    /// "int", "float" or "text".
    std::string_view GetTypeWord() const;

private:
    std::variant<int32_t*, int64_t*, float*, double*, std::string*, std::optional<std::string>*> m_member;
};

/// The columns of a table. It is the one list behind queries, JSON, the content compiler and the server.
class TableLayout {
public:
    /// `column_list` holds the names, separated by commas.
    TableLayout(std::string_view table_name, std::string_view column_list, const std::vector<Cell>& cells);

    const std::string& GetTableName() const { return m_table_name; }

    /// Maps each column's name to its type word, as the table "scheme" does.
    const Json& GetScheme() const { return m_scheme; }

    /// Sets the cells that `object` has a key for, and leaves the others.
    void Read(const Json& object, const std::vector<Cell>& cells) const;
    Json Write(const std::vector<Cell>& cells) const;

private:
    std::string m_table_name;
    Json m_scheme;
};

/// Makes a struct the record of a table: names the table, and the members that are its columns, in their order.
#define TABLE_COLUMNS(table, ...)                                 \
    static constexpr std::string_view TABLE_NAME = table;         \
    static constexpr std::string_view COLUMN_LIST = #__VA_ARGS__; \
    std::vector<Cell> GetCells() {                                \
        return {__VA_ARGS__};                                     \
    }

template <class Record>
const TableLayout& LayoutOf() {
    static const TableLayout layout(Record::TABLE_NAME, Record::COLUMN_LIST, Record().GetCells());
    return layout;
}

template <class Record>
Record RecordFromJson(const Json& object) {
    Record record;
    LayoutOf<Record>().Read(object, record.GetCells());
    return record;
}

template <class Record>
Json RecordToJson(Record record) {
    return LayoutOf<Record>().Write(record.GetCells());
}

// The layouts of all tables of a kind.
const std::vector<const TableLayout*>& GetMasterLayouts();
const std::vector<const TableLayout*>& GetUserLayouts();
const std::vector<const TableLayout*>& GetServerLayouts();

/// Of a master, user or server table; null if there is none of that name.
const TableLayout* FindLayout(std::string_view table_name);
