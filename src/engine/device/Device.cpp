#include "engine/device/Device.h"

#include "base/Log.h"
#include "base/Text.h"
#include "base/Url.h"
#include "engine/device/AnswerLater.h"
#include "engine/device/DesktopDevice.h"
#include "engine/scene/SceneObject.h"

std::shared_ptr<Device> Device::MakeDefault() {
    return Make<DesktopDevice>();
}

bool Device::OpenUrl(const std::string& url) {
    // Addresses come from web pages too, and the system would as gladly open a file or start a program.
    const std::optional<Url> parts = ParseUrl(url);
    if (!parts || !parts->IsWeb() || !IsAsciiLetter(url.front())) {
        Log::Warning("Refused to open an address that is not a web page");
        return false;
    }
    return OpenWebPage(url);
}

void AnswerLater(Delegate<void()> answer) {
    static Ref<Component> s_courier;
    if (!s_courier) {
        s_courier = SceneObject::Create("DeviceAnswers")->AddComponent<Component>();
        s_courier->GetSceneObject()->KeepAcrossScenes();
    }
    s_courier->CallLater(std::move(answer), 0);
}
