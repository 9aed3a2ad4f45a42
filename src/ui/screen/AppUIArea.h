#pragma once

#include "engine/ui/Image.h"

class Camera;

/// Centres its object and gives it the size of the UI area; then it goes.
class AppUIArea : public Component {
public:
    /// The size in whole units, narrowed to 16:9 if it is between two and three times as wide as high.
    static Vector2 GetSize(float width_base, float height_base);

protected:
    void OnCreate() override;
};

/// The same for the safe area.
class AppUIAreaSafe : public Component {
protected:
    void OnCreate() override;
};

/// Shows what a camera draws.
class AppUICameraRenderTexture : public TextureImage {
public:
    /// From now on the camera draws into this image.
    void Create(Ref<Camera> camera);

protected:
    void OnDeleted() override;
};
