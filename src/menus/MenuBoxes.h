#pragma once

#include <string_view>
#include <vector>

#include "ui/dialog/AppMessageBox.h"

// Message boxes that hide themselves before their callback runs. Each gives its handle, or -1.

int ShowChoiceBox(std::string_view title, std::string_view text,
                  const std::vector<AppMessageBoxButton::eButtonID>& buttons, AppMessageBox::OnSelect then);

/// With a Close button.
int ShowNoticeBox(std::string_view title, std::string_view text, Delegate<void()> then = {});

/// With No and Yes; `then` hears whether it was Yes.
int ShowQuestionBox(std::string_view text, Delegate<void(bool)> then);
