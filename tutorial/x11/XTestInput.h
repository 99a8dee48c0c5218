#pragma once

#include "steps/Ports.h"

#include <optional>

typedef struct _XDisplay Display;

namespace ovantis::tutorial {

// The keysym that a designed virtual-key code stands for: capital letters, digits and the
// blank by their character codes, Enter and End; nullopt for any other code.
std::optional<unsigned long> KeysymOfVirtualKey(int virtualKey);

// Synthetic pointer and key events through the X server's XTEST extension.
class XTestInput : public InputPort {
public:
    XTestInput();
    ~XTestInput() override;
    XTestInput(const XTestInput&) = delete;
    XTestInput& operator=(const XTestInput&) = delete;

    // Whether the X server answered and offers XTEST.
    bool IsAvailable() const { return display_ != nullptr; }

    void MovePointer(QPoint screenPoint) override;
    void NudgePointer(int dx, int dy) override;
    void Button(int button, bool down) override;
    void Key(int virtualKey) override;

private:
    Display* display_ = nullptr;
};

} // namespace ovantis::tutorial
