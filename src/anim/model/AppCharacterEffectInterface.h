#pragma once

/// What a model asks of the effect components under it: spring bones, attached effects.
class AppCharacterEffectInterface {
public:
    virtual ~AppCharacterEffectInterface() = default;

    virtual void Initialize() = 0;
    virtual void OnUpdate(float delta_time) = 0;
    virtual void SetEffectActive(bool active) = 0;
    virtual void OnDispose() = 0;

protected:
    AppCharacterEffectInterface() = default;
    AppCharacterEffectInterface(const AppCharacterEffectInterface&) = default;
    AppCharacterEffectInterface& operator=(const AppCharacterEffectInterface&) = default;
};
