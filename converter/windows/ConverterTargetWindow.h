#pragma once

#include "ConverterWindow.h"
#include "conversion/ConverterSession.h"

class QLineEdit;
class QProgressBar;
class QThread;

namespace ovantis::converter {

// The second window: the folder and the name of the file to write.
class ConverterTargetWindow : public ConverterWindow {
    Q_OBJECT
public:
    ConverterTargetWindow(ConverterSession& session, MessagePort& messages, QWidget* parent = nullptr);
    ~ConverterTargetWindow() override;
    QLineEdit* NameBox() const { return nameBox_; }
    QProgressBar* Progress() const { return progress_; }
    bool Converting() const { return worker_ != nullptr; }

    // Closing is refused while the conversion runs: it ends by itself.
    void reject() override;

signals:
    // The conversion ran to its end, written or refused.
    void ConversionFinished();

private:
    void OnGoOnClicked() override;
    void OnConversionFinished();
    void ShowConverting(bool converting);

    QLineEdit* nameBox_;
    QProgressBar* progress_;
    QThread* worker_ = nullptr;
    ConverterSession::TargetStep step_ = ConverterSession::TargetStep::SelectFirst;
};

} // namespace ovantis::converter
