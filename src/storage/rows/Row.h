#pragma once

#include "framework/vqBase.h"
#include "schema/AppDataConst.h"
#include "schema/records/Record.h"
#include "storage/rows/RowsFwd.h"

namespace AppDbTable {

class AppTableClassInterface {
public:
    /// Runs once a query has filled the columns.
    virtual void PostQuery() {}

protected:
    ~AppTableClassInterface() = default;
};

/// What every row class has: its table's columns, and the ways to fill and to empty them.
template <class Columns>
class Row : public vqBase, public AppTableClassInterface, public Columns {
public:
    using Record = Columns;

    /// Every column reads 0 or empty afterwards.
    void Dispose() override { Columns::operator=({}); }

    /// Derived objects are built anew, never shared.
    void CopyFrom(const Columns& src) {
        Columns::operator=(src);
        PostQuery();
    }

    /// Sets the columns that the object has a key for.
    void DeserializeFrom(const Json& src_data, AppDataConst::eMustExists = AppDataConst::eMustExists::True) {
        LayoutOf<Columns>().Read(src_data, this->GetCells());
    }
};

} // namespace AppDbTable

/// A new row with the values of `src`.
template <class Row>
std::shared_ptr<Row> CopyRow(const Row& src) {
    auto copy = Make<Row>();
    copy->CopyFrom(src);
    return copy;
}

/// Disposes the object, if there is one, and lets go of it.
template <class T>
void DisposeAndDrop(std::shared_ptr<T>& object) {
    if (object) object->Dispose();
    object = nullptr;
}

template <class T>
void DisposeAll(Array<std::shared_ptr<T>>& objects) {
    for (const auto& object : objects) {
        if (object) object->Dispose();
    }
    objects = nullptr;
}

/// The first of the rows whose `column` has the value, or null.
template <class Row, class Column, class Value>
std::shared_ptr<Row> FindRow(const Rows<Row>& rows, Column column, const Value& value) {
    for (const auto& row : rows) {
        if (row && (*row).*column == value) return row;
    }
    return nullptr;
}

/// The rows that pass the test, in their order; null if none does.
template <class Row, class Test>
Rows<Row> FilterRows(const Rows<Row>& rows, Test test) {
    std::vector<std::shared_ptr<Row>> passed;
    for (const auto& row : rows) {
        if (row && test(*row)) passed.push_back(row);
    }
    return passed.empty() ? nullptr : Rows<Row>(passed);
}
