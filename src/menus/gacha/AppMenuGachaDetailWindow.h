#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "framework/object/vqScriptBase.h"
#include "ui/button/AppButtonEvent.h"

class AppButton;
class AppWebView;
class RectTransform;

/// A window that shows a gacha's detail page in the web view, over the screen, with a close button.
class AppMenuGachaDetailWindow : public vqScriptBase {
public:
    /// The margin that the page keeps inside its area, as a fraction of the screen.
    static constexpr float OFFSET = 0.01f;
    static constexpr int BUTTON_PRI = 282;

    enum class eButtonID { Close };

    struct stSettingInfo {
        std::string url;
    };

    static void Describe(Fields<AppMenuGachaDetailWindow>& fields);

    void Initialize();
    void Show(stSettingInfo info, Delegate<void()> close_callback);
    void Hide();
    void Release();

private:
    void OnSelectButton(AppButtonEvent::stEventInfo info);

    Ref<AppButton> CLOSE_BUTTON;
    Ref<RectTransform> WEB_VIEW_AREA_RECT;

    stSettingInfo m_info;
    Delegate<void()> m_close_callback;
    std::shared_ptr<AppWebView> m_web_view;
};

/// Where a draw of up to 11 objects places them in 3D: four, three and four in rows, or one alone in front.
namespace AppMenuGachaRayout {

constexpr float ZPOSITION_BACK = 2.8f;
constexpr float ZPOSITION_FORWARD = 1.4f;
constexpr int MAX_OBJECTS = 11;

/// Array n - 1 holds the places of n objects.
extern const std::array<std::vector<Vector2>, MAX_OBJECTS> POSITIONS;

/// For a size from 1 to 11, `position` becomes its places; for any other it is left as it was.
void GetObjectPositions(int size, std::vector<Vector3>& position);

} // namespace AppMenuGachaRayout
