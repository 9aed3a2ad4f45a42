/*
 * Opens message boxes through one helper, which wraps the caller's callback so that an answer
 * first hides the box and then runs the callback.
 */
#include "menus/MenuBoxes.h"

namespace {

using AppMessageBoxButton::eButtonID;

struct OpenBox : Shared {
    int handle = -1;
};

template <class Then>
int ShowAndHide(std::string_view title, std::string_view text, const std::vector<eButtonID>& buttons, Then then) {
    const auto box = Make<OpenBox>();
    // The handle exists once Show returns, after this lambda is built, so the answer reads it from
    // the shared box. BindStrong keeps that box alive for the bare pointer.
    const auto on_answer = [open = box.get(), then](eButtonID id) {
        AppMessageBox::Hide(open->handle);
        then(id);
    };
    return box->handle = AppMessageBox::Show(title, text, buttons, BindStrong(box, on_answer));
}

} // namespace

int ShowChoiceBox(std::string_view title, std::string_view text, const std::vector<eButtonID>& buttons,
                  AppMessageBox::OnSelect then) {
    return ShowAndHide(title, text, buttons, std::move(then));
}

int ShowNoticeBox(std::string_view title, std::string_view text, Delegate<void()> then) {
    return ShowAndHide(title, text, {eButtonID::CloseOneButton}, [then](eButtonID) { then(); });
}

int ShowQuestionBox(std::string_view text, Delegate<void(bool)> then) {
    return ShowAndHide("", text, {eButtonID::No, eButtonID::Yes}, [then](eButtonID id) { then(id == eButtonID::Yes); });
}
