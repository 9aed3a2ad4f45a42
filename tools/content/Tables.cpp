/*
 * Compiles CSV sources into one encrypted database for each table layout. CompileTables first
 * checks that every source belongs to a known table, then runs CompileTable for each layout. The
 * rows come from ReadTableSources, which gathers the CSV files of a table into one map by id, and
 * MakeDatabase writes them to a temporary database whose bytes are cached and emitted. CsvReader
 * tracks the line it is on, so that a bad cell, header or id is reported where it was written.
 */
#include "content/Tables.h"

#include <algorithm>
#include <map>

#include "base/ClientSettings.h"
#include "base/Format.h"
#include "base/Text.h"
#include "content/Build.h"
#include "schema/records/GeneralRecords.h"
#include "schema/sql/JsonTable.h"
#include "schema/sql/SqlDatabase.h"

namespace fs = std::filesystem;

namespace {

/// Rows that give no date of their own get this one.
constexpr char RELEASE_DATE[] = "2025-01-01 00:00:00";

/// A line with this for its id sets the values of the empty cells below it.
constexpr char DEFAULTS_ID[] = "*";

struct CsvLine {
    SourcePlace place;
    std::vector<std::string> cells;
};

/// Comma-separated values with the usual quoting, less empty lines and those that begin with "#".
class CsvReader {
public:
    // With line ends reduced to "\n", the rest of the reader has a single character to look for,
    // inside quotes too.
    explicit CsvReader(const fs::path& file) : m_text(ReplaceAll(ReadSourceFile(file), "\r\n", "\n")), m_place{file} {}

    // Gives the cells of the next line, or nothing at the end. A line has at least one cell, which
    // callers rely on when they take the first.
    std::optional<CsvLine> ReadLine() {
        while (Peek() == '#' || Peek() == '\n') {
            while (!IsAtEnd() && Take() != '\n') {
            }
        }
        if (IsAtEnd()) return std::nullopt;

        CsvLine line{m_place};
        do {
            // A backslash followed by n stands for a line break, in quoted and plain cells alike.
            line.cells.push_back(ReplaceAll(Peek() == '"' ? ReadQuoted() : ReadPlain(), "\\n", "\n"));
        } while (!IsAtEnd() && Take() == ',');
        return line;
    }

private:
    bool IsAtEnd() const { return m_position == m_text.size(); }
    bool IsAtEndOfCell() const { return IsAtEnd() || Peek() == ',' || Peek() == '\n'; }
    // May be called at the end of the text, where a std::string gives a zero character.
    char Peek() const { return m_text[m_position]; }

    char Take() {
        // Counts line breaks inside quotes as well, so places stay right after a text of several
        // lines.
        if (Peek() == '\n') ++m_place.line;
        return m_text[m_position++];
    }

    std::string ReadPlain() {
        std::string cell;
        while (!IsAtEndOfCell()) cell += Take();
        return cell;
    }

    // A quote closes the cell if the cell ends right behind it; otherwise it must be followed by a
    // second one, and the pair stands for one quote. "say ""hi""" reads as: say "hi".
    std::string ReadQuoted() {
        const SourcePlace start = m_place;
        std::string cell;
        Take();
        while (!IsAtEnd()) {
            const char c = Take();
            if (c == '"' && IsAtEndOfCell()) return cell;
            if (c == '"' && Take() != '"') throw SourceError(m_place, "a quote inside quotes must be doubled");
            cell += c;
        }
        // Names the opening quote, as the reader has by now run to the end of the file.
        throw SourceError(start, "the quote is never closed");
    }

    std::string m_text;
    size_t m_position = 0;
    SourcePlace m_place;
};

// Gives every column a value, so that a source may leave columns out: texts are empty, numbers 0
// and the two row dates the release date.
Json MakeBlankRow(const TableLayout& layout) {
    Json row;
    for (const auto& [column, type] : layout.GetScheme().Members()) {
        const bool is_row_date = column == "insert_date" || column == "update_date";
        row.Set(column, type.AsString() == COLTYPE_TEXT ? Json(is_row_date ? RELEASE_DATE : "") : Json(0));
    }
    return row;
}

// Turns a cell into the type of its column, which must exist in the scheme; CheckHeader sees to
// that. "1.5" in a column of whole numbers is an error and is not rounded.
Json ReadCell(const std::string& cell, const std::string& column, const TableLayout& layout, const SourcePlace& place) {
    const std::string& type = layout.GetScheme()[column].AsString();
    if (type == COLTYPE_TEXT) return cell;
    if (type == COLTYPE_FLOAT) {
        if (const std::optional<double> number = ParseDouble(cell)) return *number;
    } else if (const std::optional<int32_t> number = ParseInt(cell)) {
        return *number;
    }
    throw SourceError(
        place, Format("{0}: \"{1}\" is no {2}", column, cell, type == COLTYPE_FLOAT ? "number" : "whole number"));
}

void CheckHeader(const CsvLine& header, const TableLayout& layout) {
    if (header.cells.front() != "id") throw SourceError(header.place, "the first column must be \"id\"");
    for (const std::string& column : header.cells) {
        if (!layout.GetScheme().Find(column))
            throw SourceError(header.place, Format("\"{0}\" has no column \"{1}\"", layout.GetTableName(), column));
    }
}

struct SourceRow {
    Json values;
    SourcePlace place;
};

// Adds the rows of one file to those gathered so far, so ids are compared across files. The
// defaults, in contrast, end with the file.
void ReadRows(const fs::path& file, const TableLayout& layout, std::map<int, SourceRow>& rows) {
    CsvReader reader(file);
    const std::optional<CsvLine> header = reader.ReadLine();
    if (!header) return;
    CheckHeader(*header, layout);

    const std::vector<std::string>& columns = header->cells;
    Json defaults = MakeBlankRow(layout);
    while (const std::optional<CsvLine> line = reader.ReadLine()) {
        if (line->cells.size() > columns.size())
            throw SourceError(line->place, "more cells than columns; a text with a comma needs quotes");

        Json row = defaults;
        // Starts behind the id, which may be "*" and is read separately. Empty cells, and columns
        // that a short line does not reach, keep their default.
        for (size_t i = 1; i < line->cells.size(); ++i) {
            if (!line->cells[i].empty()) row.Set(columns[i], ReadCell(line->cells[i], columns[i], layout, line->place));
        }
        if (line->cells.front() == DEFAULTS_ID) {
            // The row began as a copy of the earlier defaults, so a second "*" line changes the
            // cells it fills and keeps the others.
            defaults = std::move(row);
            continue;
        }

        row.Set("id", ReadCell(line->cells.front(), "id", layout, line->place));
        // Leaves the first row in place if the id is known. An equal row is then dropped, and a
        // different one is refused with the place of the first.
        const auto [entry, is_new] = rows.try_emplace(row["id"].AsInt32(), SourceRow{row, line->place});

        // Two areas of the game may each list a text that they both show.
        if (const auto& [first, place] = entry->second; !is_new && first != row)
            throw SourceError(line->place, Format("id {0} is taken by {1}:{2}", entry->first, place.file, place.line));
    }
}

// Builds the table that describes the master tables from their layouts, numbered from 1 in layout
// order.
Json::List DescribeMasterTables() {
    Json::List rows;
    for (const TableLayout* layout : GetMasterLayouts()) {
        rows.push_back(
            RecordToJson(AppDbTable::SchemeRecord{static_cast<int>(rows.size()) + 1, layout->GetTableName(),
                                                  layout->GetScheme().Dump(), 0, RELEASE_DATE, RELEASE_DATE}));
    }
    return rows;
}

Bytes MakeDatabase(const TableLayout& layout, const Json::List& rows, const std::string& password) {
    // Declared before the database, so that the database is closed before its folder goes.
    const TemporaryFolder folder;
    const fs::path file = folder.GetPath() / "table.db";
    SqlDatabase database(file, password);
    // Skips waiting for the disk, as the file need not survive a crash.
    database.Execute("PRAGMA synchronous=OFF");
    JsonTable(database, layout.GetTableName(), ReadScheme(layout.GetScheme())).Insert(rows);
    return ReadSourceFile(file);
}

/// A master table goes to the clients; a table of the server's own to a folder that it serves nobody.
void CompileTable(Build& build, const fs::path& folder, const TableLayout& layout, const char* output = "tables/") {
    const std::string& name = layout.GetTableName();
    const std::string& password = ClientSettings::Get().Text("database.password");
    const Json::List rows =
        name == AppTableNameDef::MASTER_SCHEME ? DescribeMasterTables() : ReadTableSources(folder, layout);

    // Each encryption gives other bytes. Keeping the old ones saves players from downloading a table that is the same.
    const Json inputs = Json::MakeArray({name, password, layout.GetScheme(), Json::MakeArray(rows)});
    const Bytes bytes = build.Cached(inputs.Dump(), [&] { return MakeDatabase(layout, rows, password); });
    build.Emit(output + name + ".db", bytes);
    // Seed tables are emitted a second time, into the package.
    if (std::ranges::count(AppTableNameDef::SEED_TABLES, name) > 0) build.Emit("package/minDB/" + name + ".db", bytes);
}

} // namespace

Json::List ReadTableSources(const fs::path& folder, const TableLayout& layout) {
    // Ordered by id, so the records do not depend on the order of files or lines.
    std::map<int, SourceRow> rows;
    for (const std::string& source : {layout.GetTableName() + ".csv", layout.GetTableName()}) {
        for (const fs::path& file : ListFiles(folder / source)) ReadRows(file, layout, rows);
    }

    Json::List records;
    for (auto& [id, row] : rows) records.push_back(std::move(row.values));
    return records;
}

void CompileTables(Build& build) {
    const fs::path folder = build.GetFolders().source / "tables";
    if (!fs::exists(folder)) return;

    // Comes before any table is compiled, because the loops below go by layout and would pass over
    // a misnamed source in silence. The stem makes "name.csv" and a folder "name" count alike.
    for (const fs::path& source : fs::directory_iterator(folder)) {
        const std::string name = source.stem();
        if (std::ranges::count(GetMasterLayouts(), name, &TableLayout::GetTableName) == 0 &&
            std::ranges::count(GetServerLayouts(), name, &TableLayout::GetTableName) == 0)
            throw SourceError({source}, "there is no such master table");
    }
    for (const TableLayout* layout : GetMasterLayouts()) build.Attempt([&] { CompileTable(build, folder, *layout); });
    for (const TableLayout* layout : GetServerLayouts())
        build.Attempt([&] { CompileTable(build, folder, *layout, "server/"); });
}
