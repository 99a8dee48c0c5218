#pragma once

#include "ConverterWindow.h"

class QLineEdit;

namespace ovantis::converter {

// The second window: the folder and the name of the file to write.
class ConverterTargetWindow : public ConverterWindow {
    Q_OBJECT
public:
    ConverterTargetWindow(ConverterSession& session, MessagePort& messages, QWidget* parent = nullptr);
    QLineEdit* NameBox() const { return nameBox_; }

private:
    void OnGoOnClicked() override;

    QLineEdit* nameBox_;
};

} // namespace ovantis::converter
