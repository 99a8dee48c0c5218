#pragma once

#include "ConverterWindow.h"

namespace ovantis::converter {

// The first window: the packet, m3u list or CUE sheet to convert.
class ConverterSourceWindow : public ConverterWindow {
    Q_OBJECT
public:
    ConverterSourceWindow(ConverterSession& session, MessagePort& messages, QWidget* parent = nullptr);

private:
    void OnGoOnClicked() override;
};

} // namespace ovantis::converter
