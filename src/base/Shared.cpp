/*
 * Turns a reference into shared ownership; it fails during construction, when no owner is set yet.
 */
#include "base/Shared.h"

#include <stdexcept>

#include "base/TypeName.h"

std::shared_ptr<const Shared> Retain(const Shared& object) {
    if (auto owner = object.weak_from_this().lock()) return owner;
    throw std::logic_error(TypeName(typeid(object)) + " has no owner: create it with Make, and bind in OnConstructed");
}
