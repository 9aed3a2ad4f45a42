#pragma once

#include <vector>

#include "engine/ui/Alignment.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/layout/Layout.h"

/// Places its active children in their order. Children that overflow it stack from its left or top edge.
class LayoutGroup : public LayoutDriver, public LayoutSource {
public:
    static void Describe(Fields<LayoutGroup>& fields);

    Insets padding;
    Alignment alignment = Alignment::TopLeft;

protected:
    std::vector<Ref<RectTransform>> GetItems() const;
    float GetInnerSize(int axis) const;

    /// From the left or top edge to where content of that size begins.
    float GetStart(int axis, float content_size) const;

    /// Puts the item's left or top edge that far from the group's.
    static void Place(RectTransform& item, int axis, float start, float size);
};

/// A row or a column.
class LineLayout : public LayoutGroup {
public:
    enum class Direction { Horizontal, Vertical };

    static void Describe(Fields<LineLayout>& fields);

    LayoutSize GetLayoutSize(int axis) override;

    Direction direction = Direction::Horizontal;
    float spacing = 0;

    // Whether the children get the size that they want, or keep the one they have.
    bool sets_width = false;
    bool sets_height = false;

    // Whether every child takes a share of the spare room.
    bool expands_width = false;
    bool expands_height = false;

protected:
    void Apply(int axis) override;

private:
    bool SetsSize(int axis) const { return axis == 0 ? sets_width : sets_height; }
    LayoutSize MeasureItem(const RectTransform& item, int axis) const;
};

/// Cells of one size, line by line.
class GridLayout : public LayoutGroup {
public:
    enum class Constraint { Fit, Columns, Rows };

    static void Describe(Fields<GridLayout>& fields);

    LayoutSize GetLayoutSize(int axis) override;

    Vector2 cell_size{100, 100};
    Vector2 spacing;
    bool fills_columns_first = false;
    Constraint constraint = Constraint::Fit;
    int count = 1; ///< Of the constrained columns or rows.

protected:
    void Apply(int axis) override;

private:
    /// Columns and rows.
    std::array<int, 2> GetShape(int items) const;
    float GetExtent(int axis, int cells) const;
};
