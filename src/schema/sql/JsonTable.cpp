/*
 * Turns JSON objects into the rows of one SQLite table. The list of column names and type words,
 * read from a scheme or inferred from one sample record, shapes the CREATE, INSERT and UPDATE
 * statements. Insert, Update and Delete each build one statement with named placeholders and hand
 * it to Run, which prepares the values and executes it for the whole batch. Nested Atomically
 * calls join the outermost one, so a failure anywhere undoes the whole operation.
 */
#include "schema/sql/JsonTable.h"

#include "base/Format.h"
#include "base/Text.h"
#include "schema/sql/SqlDatabase.h"

namespace {

std::string GetSqlType(std::string_view type_word) {
    if (type_word == COLTYPE_INT_PK) return "INTEGER PRIMARY KEY";
    if (type_word == COLTYPE_INT) return "INTEGER";
    return type_word == COLTYPE_FLOAT ? "REAL" : "TEXT";
}

} // namespace

std::string InnerGetColumnType(std::string_view column_name, const Json& value) {
    if (column_name == "id") return COLTYPE_INT_PK;
    // The suffix outranks the value: a column "owner_id" whose sample is "abc" still becomes int.
    if (column_name.ends_with("_id") || value.IsInt32() || value.IsBool()) return COLTYPE_INT;
    return value.IsReal() ? COLTYPE_FLOAT : COLTYPE_TEXT;
}

ColumnTypes InnerExtractColumnTypes(const Json& record) {
    ColumnTypes types;
    for (const auto& [name, value] : record.Members()) types.emplace_back(name, InnerGetColumnType(name, value));
    return types;
}

ColumnTypes ReadScheme(const Json& scheme) {
    ColumnTypes types;
    for (const auto& [name, type_word] : scheme.Members()) types.emplace_back(name, type_word.AsString());
    return types;
}

JsonTable::JsonTable(SqlDatabase& database, std::string_view table_name, ColumnTypes column_types)
    : m_database(database), m_quoted_name(QuoteSqlName(table_name)), m_column_types(std::move(column_types)) {}

std::string JsonTable::InnerCreateTableSql() const {
    std::vector<std::string> clauses;
    for (const auto& [name, type_word] : m_column_types)
        clauses.push_back(QuoteSqlName(name) + ' ' + GetSqlType(type_word));
    return Format("CREATE TABLE IF NOT EXISTS {0} ({1});", m_quoted_name, Join(clauses, ", "));
}

void JsonTable::Create() {
    m_database.Execute(InnerCreateTableSql());
}

void JsonTable::Insert(std::span<const Json> records, bool is_replace) {
    m_database.Atomically([&] {
        Create();
        std::vector<std::string> names, placeholders;
        for (const auto& [name, type_word] : m_column_types) {
            names.push_back(QuoteSqlName(name));
            // The name goes in bare here, so QuoteSqlName must come first: it throws for a name
            // that could break the statement.
            placeholders.push_back(':' + name);
        }
        Run(Format("INSERT {0}INTO {1} ({2}) VALUES ({3});", is_replace ? "OR REPLACE " : "", m_quoted_name,
                   Join(names, ", "), Join(placeholders, ", ")),
            records, Precision::Double);
    });
}

void JsonTable::Import(std::span<const Json> records) {
    m_database.Atomically([&] {
        // Dropping and refilling share one transaction, so a record that fails brings the old
        // table back.
        m_database.Execute("DROP TABLE IF EXISTS " + m_quoted_name);
        Insert(records);
    });
}

// Needs a column besides "id", or the SET list is empty and the statement doesn't parse. A column
// that a record lacks is overwritten with the empty text, not kept. An id without a row changes
// nothing and raises no error.
void JsonTable::Update(std::span<const Json> records) {
    m_database.Atomically([&] {
        std::vector<std::string> assignments;
        for (const auto& [name, type_word] : m_column_types) {
            if (name != "id") assignments.push_back(QuoteSqlName(name) + "=:" + name);
        }
        Run(Format("UPDATE {0} SET {1} WHERE id=:id;", m_quoted_name, Join(assignments, ", ")), records,
            Precision::Single);
    });
}

void JsonTable::Delete(std::span<const Json> records) {
    m_database.Atomically([&] { Run("DELETE FROM " + m_quoted_name + " WHERE id=:id;", records, Precision::Single); });
}

void JsonTable::Run(const std::string& sql, std::span<const Json> records, Precision precision) {
    std::vector<SqlValues> values_list;
    values_list.reserve(records.size());
    for (const Json& record : records) {
        if (!record.IsObject()) throw SqlError("a record is no object");
        SqlValues& values = values_list.emplace_back();
        for (const auto& [name, type_word] : m_column_types) {
            // Left unbound, the placeholder would store NULL instead of the empty text.
            if (!record.Find(name)) values.emplace_back(':' + name, "");
        }
        for (const auto& [name, value] : record.Members()) {
            // Update rounds reals to float, so 0.1 is stored as about 0.100000001, while Insert
            // keeps the full double.
            const bool is_narrowed = precision == Precision::Single && value.IsReal();
            values.emplace_back(':' + name, is_narrowed ? Json(static_cast<float>(value.AsReal())) : value);
        }
    }
    m_database.ExecuteAll(sql, values_list);
}
