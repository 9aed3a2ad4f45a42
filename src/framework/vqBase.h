#pragma once

#include "base/Shared.h"

/// The base of the plain objects of the framework and the game.
class vqBase : public Shared {
public:
    /// The owner's release step. It is no destructor: it may run twice, and the object stays readable.
    virtual void Dispose() {}
};
