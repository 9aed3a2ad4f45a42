#pragma once

#include <exception>

class Component;

/// Logs an exception that left a callback as a fault, with the path of the component's object.
void ReportEscapedException(const Component& component, const std::exception& exception);

/// Runs game code on behalf of `component`, so that an exception in it does not take the frame down.
template <class Function>
void RunGuarded(const Component& component, const Function& function) {
    try {
        function();
    } catch (const std::exception& exception) {
        ReportEscapedException(component, exception);
    }
}
