/*
 * Shows a web page inside a rectangle of the window, and separately works out where drawn objects
 * stand in 3D. Show stores the caller's data, registers the close button, prepares the web view
 * and starts loading; the view appears only when the load completes. Closing goes through the
 * caller, whose callback is expected to lead to Hide. Hide keeps the web view for the next Show,
 * while Release disposes it.
 */
#include "menus/gacha/AppMenuGachaDetailWindow.h"

#include "engine/render/Screen.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "platform/AppWebView.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/screen/AppFilterControl.h"

REGISTER_TYPE(AppMenuGachaDetailWindow);

using Back = AppFilterControl::eBackFilterFlgID;

namespace {

/// The eleven places in the order they fill: four at the top, three in the middle, four at the bottom.
constexpr Vector2 GRID[AppMenuGachaRayout::MAX_OBJECTS] = {
    {-1.2f, 0.6f}, {-0.4f, 0.6f},  {0.4f, 0.6f},   {1.2f, 0.6f},  {-0.8f, 0},    {0, 0},
    {0.8f, 0},     {-1.2f, -0.6f}, {-0.4f, -0.6f}, {0.4f, -0.6f}, {1.2f, -0.6f},
};

std::array<std::vector<Vector2>, AppMenuGachaRayout::MAX_OBJECTS> MakePositions() {
    std::array<std::vector<Vector2>, AppMenuGachaRayout::MAX_OBJECTS> positions;
    positions[0] = {{0, 0}};
    // A smaller draw takes the first n places of GRID and isn't centred again: 5 objects get the
    // whole top row and then {-0.8, 0}. A single object is the exception and stands at the origin.
    for (int n = 2; n <= AppMenuGachaRayout::MAX_OBJECTS; ++n) positions[n - 1].assign(GRID, GRID + n);
    return positions;
}

} // namespace

// GRID is constexpr, so it is ready before this table is built during static initialization.
const std::array<std::vector<Vector2>, AppMenuGachaRayout::MAX_OBJECTS> AppMenuGachaRayout::POSITIONS = MakePositions();

void AppMenuGachaRayout::GetObjectPositions(int size, std::vector<Vector3>& position) {
    // The check comes before the clear, which is what leaves the caller's vector untouched for a
    // bad size.
    if (size < 1 || size > MAX_OBJECTS) return;
    // One object gets a depth of 1.4; from two on they all share 2.8.
    const float z = size == 1 ? ZPOSITION_FORWARD : ZPOSITION_BACK;
    position.clear();
    for (const Vector2 place : POSITIONS[size - 1]) position.push_back({place.x, place.y, z});
}

void AppMenuGachaDetailWindow::Describe(Fields<AppMenuGachaDetailWindow>& fields) {
    fields.Add("CLOSE_BUTTON", &AppMenuGachaDetailWindow::CLOSE_BUTTON);
    fields.Add("WEB_VIEW_AREA_RECT", &AppMenuGachaDetailWindow::WEB_VIEW_AREA_RECT);
}

void AppMenuGachaDetailWindow::Initialize() {
    if (!m_web_view) m_web_view = Make<AppWebView>();
}

void AppMenuGachaDetailWindow::Show(stSettingInfo info, Delegate<void()> close_callback) {
    m_info = std::move(info);
    m_close_callback = std::move(close_callback);
    AppButtonEventManager& hub = AppButtonEventManager::Instance();
    // Deleting the group first lets Show run again without a Hide between, with the new
    // registration replacing the old one.
    hub.DeleteGroup(BUTTON_PRI);
    hub.CreateGroup(BUTTON_PRI, Bind(this, &AppMenuGachaDetailWindow::OnSelectButton));
    if (CLOSE_BUTTON) hub.RegistButton(BUTTON_PRI, ToInt(eButtonID::Close), CLOSE_BUTTON->GetSceneObject());

    Initialize();
    // The page fills the window's area, a little inside its edges.
    if (WEB_VIEW_AREA_RECT) m_web_view->SetSizeFromRect(WEB_VIEW_AREA_RECT, OFFSET * Screen::SIZE);
    m_web_view->SetURL(m_info.url);
    // The load may finish after Release has cleared the member, hence the test inside the handler.
    // The handler is set before LoadStart so that a quick load isn't missed.
    m_web_view->SetLoadCompleteDelegate(Bind(this, [this](Ref<WebView>, int, const std::string&) {
        if (m_web_view) m_web_view->Show();
    }));
    m_web_view->SetReceivedMessageDelegate(Bind(this, [](Ref<WebView>, const std::string&, const std::string&) {}));
    m_web_view->LoadStart();
    AppFilterControl::ShowBackFilter(AppFilterControl::eFilterType::Alpha, Back::Normal);
    AppFilterControl::AttachMenu(GetSceneObject(), AppUIHelper::eRectTransformType::StretchFill);
    SetActive(true);
}

void AppMenuGachaDetailWindow::OnSelectButton(AppButtonEvent::stEventInfo info) {
    // The window doesn't hide itself here; it only tells the caller, and a callback whose target
    // is gone is skipped.
    if (CLOSE_BUTTON && info.button == CLOSE_BUTTON->GetSceneObject() && m_close_callback.IsAlive()) m_close_callback();
}

void AppMenuGachaDetailWindow::Hide() {
    SetActive(false);
    AppFilterControl::HideBackFilter(Back::Normal);
    if (m_web_view) m_web_view->Hidden();
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_PRI);
}

void AppMenuGachaDetailWindow::Release() {
    // Clearing the member first makes a late load handler do nothing, and a later Initialize
    // creates a new view.
    if (const auto view = std::exchange(m_web_view, nullptr)) view->Dispose();
}
