/*
 * Holds the converter's first window, where a list or sheet is picked and Go On hands its folder
 * and file to the session, which names the next step.
 */
#include "ConverterSourceWindow.h"

#include "MessagePort.h"
#include "conversion/ConverterSession.h"
#include "pickers/FileList.h"

namespace ovantis::converter {

ConverterSourceWindow::ConverterSourceWindow(ConverterSession& session, MessagePort& messages, QWidget* parent)
    : ConverterWindow(session, messages, TextId::SourcePrompt, TextId::Next, QStringLiteral("*.ovl;*.m3u;*.m3u8;*.cue"), 2430,
                      parent)
{
}

void ConverterSourceWindow::OnGoOnClicked()
{
    const bool russian = session_.Russian();
    // A warning keeps the window open for another choice. Every other step ends in accept() once
    // any question or note is answered, and main then opens the target window.
    switch (session_.ChooseSource(Files()->FolderWithSeparator(), ChosenFile())) {
    case ConverterSession::SourceStep::SelectFirst:
        messages_.Warn(Text(TextId::SelectFirst, russian));
        return;
    case ConverterSession::SourceStep::Refused:
        messages_.Warn(session_.ProblemMessage());
        return;
    case ConverterSession::SourceStep::AskRename:
        messages_.AskYesNo(Text(TextId::RenameQuestion, russian), [this](bool yes) {
            session_.AnswerRename(yes);
            accept();
        });
        return;
    case ConverterSession::SourceStep::ExplainTitles:
        messages_.Inform(Text(TextId::TitlesNote, russian), [this] { accept(); });
        return;
    case ConverterSession::SourceStep::Ready:
        break;
    }
    accept();
}

} // namespace ovantis::converter
