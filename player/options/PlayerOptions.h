#pragma once

#include "Switches.h"
#include "TypeAssociations.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace ovantis {

// One on/off option of [options] and its check box.
struct OptionSwitch {
    const char16_t* key;
    const char* english;
    const char* russian;
    int page;    // 0 playing, 1 program
    int left, top, width, height; // twips, in the window's client area
};

// The nine switches, in the order "Ok" writes them.
extern const std::array<OptionSwitch, kSwitchCount> kOptionSwitches;

// The options window's logic without its window: the nine switches of [options], the
// list of file types with which of them go to the player, the types' icons and the start
// with the session. Everything is applied to the settings file and the desktop at once,
// as the window's buttons ask; what cannot be written is passed over.
class PlayerOptions {
public:
    // Type icons are read from `iconFolder` first (where "Select icon..." and "Default
    // icon" put them), then from the program folder, whose "icons" folder holds the
    // default of each type.
    PlayerOptions(QString settingsFile, QString programFolder, QString iconFolder, TypeAssociations& desktop);

    // The switches as [options] holds them, in kOptionSwitches' order (missing is off).
    std::array<bool, kSwitchCount> ReadSwitches() const;

    // Fills the type list: "ovl", "ovg", then [types] file0 … and marks a type selected
    // when the player or nobody owns it (owned: what the desktop opens it with); another
    // owner is remembered as [types] reg i.
    void Load();

    QStringList lines;
    std::vector<bool> selected;

    // Whether "Remove selected" may remove `current`: the suite's own two types stay.
    static bool CanRemove(int current) { return current >= 2; }
    // The icon file of a line ("" for none or a name that cannot be a file's).
    QString IconFile(int current) const;

    void Add(const QString& text);
    void RemoveSelected(int current);
    // The open picker chose `chosenFile` ("" when it was cancelled).
    void SelectIcon(int current, const QString& chosenFile);
    void DefaultIcon(int current);
    // "Ok": writes the switches, gives each type to the player or back to its owner,
    // and sets the start with the session from ws.
    void Ok(const std::array<bool, kSwitchCount>& switches);

private:
    enum class Owner { Player, Nobody, Other };
    // Who owned each line's type when the list was filled (added lines: Other, as
    // unselected lines that were never the player's).
    std::vector<Owner> owners_;

    int TypeCount() const { return int(lines.size()) - 2; }
    QString Extension(int current) const;
    // After line `removed` went: the count, the extensions and the remembered owners.
    void WriteTypeList(int removed) const;

    QString settingsFile_;
    QString programFolder_;
    QString iconFolder_;
    TypeAssociations& desktop_;
};

} // namespace ovantis
