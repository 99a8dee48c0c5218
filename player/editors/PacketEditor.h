#pragma once

#include "EditorList.h"

#include <QString>
#include <QStringList>

namespace ovantis {

// The packet editor's logic without its window: the clip list with its two boxes
// (packet mode) and the sorted key list with the slider value and the title box (brake
// mode), and the loads and saves of both.
class PacketEditor {
public:
    // Packet mode.
    EditorList clips;
    QString clipPath, clipTitle; // path and title of the selected clip

    // These return false when the list is full and the new line was refused.
    bool ClickFile(const QString& folder, const QString& name);
    bool EditClipPath(const QString& text);
    bool EditClipTitle(const QString& text);
    void ClickLine(int row);
    // How many files did not fit.
    int AddAll(const QString& folder, const QStringList& names);
    bool LoadPacket(const QString& file);
    bool SavePacket(const QString& file) const;

    // Brake mode.
    QStringList keys; // sorted: "000012.50{}title"
    int selectedKey = -1;
    double sliderValue = 0;
    QString brakeFile; // the file that is split
    QString keyTitle; // title of the selected key
    ListChanges keyChanges; // of `keys`, for the view

    // A file clicked in the brake page's list: the keys start afresh for it.
    void ChooseBrakeFile(const QString& path);
    // False when the list of keys is full.
    bool AddKey();
    void RemoveKey();
    // The key's time goes to the slider and its title to the box; returns the time.
    double ClickKey(int row);
    void EditKeyTitle(const QString& text);
    // The slider was released at `value`: the selected key moves there.
    void SliderReleased(double value);
    bool LoadBrake(const QString& file);
    // `file1` is what plain readers list: the brake page's folder and chosen file.
    bool SaveBrake(const QString& file, const QString& file1) const;

private:
    QString ClipLine() const { return clipPath + EditorList::kSeparator + clipTitle; }
    QString KeyLine() const;
    // Puts a line at its sorted place; returns its row.
    int InsertKey(const QString& line);
    void RewriteSelectedKey();
};

// The pattern of the editor's two file lists: "*.ext" for each of the [types] num
// extensions, joined by ";"; empty when there are none.
QString PacketEditorMediaPattern(const QString& settingsFile);

} // namespace ovantis
