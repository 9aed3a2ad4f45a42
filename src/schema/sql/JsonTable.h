#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Json.h"

class SqlDatabase;

// The words by which a table's scheme gives the type of a column. Any other word means text.
constexpr char COLTYPE_INT_PK[] = "int_pk";
constexpr char COLTYPE_INT[] = "int";
constexpr char COLTYPE_FLOAT[] = "float";
constexpr char COLTYPE_TEXT[] = "text";

/// Column names with their type words, in the table's order.
using ColumnTypes = std::vector<std::pair<std::string, std::string>>;

/// The type word of a column that has no scheme, going by its name and then by a value of it.
std::string InnerGetColumnType(std::string_view column_name, const Json& value);
ColumnTypes InnerExtractColumnTypes(const Json& record);

/// From an object that maps column names to type words.
ColumnTypes ReadScheme(const Json& scheme);

/// Writes JSON objects as the rows of one table. A column that a record lacks becomes the empty text, and a key that is
/// no column is ignored. Each operation is all or nothing, and throws SqlError if it fails or a name is not allowed.
class JsonTable {
public:
    JsonTable(SqlDatabase& database, std::string_view table_name, ColumnTypes column_types);

    /// Does nothing if the table exists.
    void Create();

    /// Creates the table if need be.
    void Insert(std::span<const Json> records, bool is_replace = false);

    /// Makes the table anew, with just these rows.
    void Import(std::span<const Json> records);

    // These two find their rows by "id".
    void Update(std::span<const Json> records);
    void Delete(std::span<const Json> records);

private:
    enum class Precision { Double, Single };

    std::string InnerCreateTableSql() const;
    void Run(const std::string& sql, std::span<const Json> records, Precision precision);

    SqlDatabase& m_database;
    std::string m_quoted_name;
    ColumnTypes m_column_types;
};
