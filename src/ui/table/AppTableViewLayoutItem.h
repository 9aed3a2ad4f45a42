#pragma once

#include <vector>

#include "framework/object/vqScriptBase.h"

class AppButtonStyleComponent;
class AppTableViewLayout;
class CanvasGroup;
class RectTransform;

/// The component on every item object of an `AppTableViewLayout`. One object shows many rows in its life.
class AppTableViewLayoutItem : public vqScriptBase {
public:
    using OnEndStretch = Delegate<void(Ref<AppTableViewLayoutItem>)>;

    static void Describe(Fields<AppTableViewLayoutItem>& fields);

    virtual Vector2 GetSize();
    virtual bool SetSize(Vector2 size);

    /// Its object's own, unless the blueprint names another.
    Ref<RectTransform> GetRectTransform() const;
    bool SetParent(Ref<Transform> parent);

    void SetOperatingTableViewLayout(Ref<AppTableViewLayout> com) { m_table_view_layout = com; }
    void SetIndex(int index, int max_index);

    /// The row that it shows or last showed; -1 if it never did.
    int GetIndex() const { return m_index; }

    /// A clipped item reaches out of the view: it is dimmed, and its buttons can't be pressed.
    virtual void UpdateClipStyle(bool state, float alpha);
    bool IsClipItem() const { return m_is_clip; }
    bool IsClipAlpha() const { return m_is_clip; }
    void SetClipItem(bool state) { m_is_clip = state; }

    // How far it may reach past the view's top or right, and bottom or left, before it counts as clipped.
    int GetClipAllowTop() const { return m_clip_allow_top; }
    int GetClipAllowBottom() const { return m_clip_allow_bottom; }
    void SetClipAllowTop(int value) { m_clip_allow_top = value; }
    void SetClipAllowBottom(int value) { m_clip_allow_bottom = value; }

    // A stretch runs once the view has been told of it with `StartStretch`.
    bool StartStretchWidth(float time, float finish_width, OnEndStretch prg) {
        return StartStretch(0, time, finish_width, std::move(prg));
    }
    bool StartStretchHeight(float time, float finish_height, OnEndStretch prg) {
        return StartStretch(1, time, finish_height, std::move(prg));
    }
    void UpdateStretch();

protected:
    Ref<AppTableViewLayout> m_table_view_layout;
    int m_index = -1;
    int m_max_index = -1; ///< The table's last row.
    bool m_is_stretch = false;

private:
    friend class AppTableViewLayout;

    bool StartStretch(int axis, float time, float finish, OnEndStretch prg);

    Ref<RectTransform> m_rect_transform;
    std::vector<Ref<CanvasGroup>> m_canvas_gp_list;
    std::vector<Ref<AppButtonStyleComponent>> m_btn_style_list;
    int m_clip_allow_top = 10;
    int m_clip_allow_bottom = 10;
    bool m_is_clip = true;

    bool m_is_sized = false; ///< By the view, so its size has the view's scale in it.

    Vector2 m_stretch_base_size;
    Vector2 m_stretch_finish_size;
    float m_stretch_now_time = 0;
    float m_stretch_time = 0;
    OnEndStretch m_on_end_stretch;
};
