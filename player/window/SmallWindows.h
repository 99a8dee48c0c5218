#pragma once

#include <QDialog>
#include <QWidget>

class QLabel;
class QPushButton;
class QRadioButton;

namespace ovantis {

// The splash window shown while the player starts (caption "!Ovantis!").
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(bool russian);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool russian_;
};

// The bookmark indicator: 32 × 32 pixels at the top left of the screen for one second
// after it was first shown.
class BookmarkIndicator : public QWidget {
    Q_OBJECT
public:
    BookmarkIndicator();
    void Flash();
};

// The picture window: a picture, closed by a click on it.
class PictureWindow : public QDialog {
    Q_OBJECT
public:
    explicit PictureWindow(const QPixmap& picture, QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// The language window of the first start; "Next..." stores [main] language.
class LanguageWindow : public QDialog {
    Q_OBJECT
public:
    explicit LanguageWindow(QString settingsFile);

    QRadioButton* EnglishOption() const { return englishOption_; }
    QRadioButton* RussianOption() const { return russianOption_; }
    QPushButton* NextButton() const { return nextButton_; }

    // Escape and the window's close button keep the language selected when the window
    // opened and store it, as "Next..." at once would.
    void reject() override;

private:
    QString settingsFile_;
    QString preselectedLanguage_ = QStringLiteral("1");
    QRadioButton* englishOption_;
    QRadioButton* russianOption_;
    QPushButton* nextButton_;
};

// The About window, in English or Russian.
class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(int uiLanguage, QWidget* parent = nullptr);
    QLabel* EnglishPicture() const { return englishPicture_; }

private:
    QLabel* englishPicture_;
};

} // namespace ovantis
