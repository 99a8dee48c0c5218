#pragma once

#include <QDialog>
#include <QWidget>

class QLabel;
class QPushButton;
class QRadioButton;

namespace ovantis {

// The splash window shown while the player starts (caption "!Ovantis!").
class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(bool russian);

protected:
    void showEvent(QShowEvent* event) override;
};

// The bookmark indicator: 32 × 32 pixels at the top left of the screen for one second
// after it was first shown.
class Form4 : public QWidget {
    Q_OBJECT
public:
    Form4();
    void Flash();
};

// The picture window: a picture, closed by a click on it.
class Form3 : public QDialog {
    Q_OBJECT
public:
    explicit Form3(const QPixmap& picture, QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// The language window of the first start; "Next..." stores [main] language.
class Form11 : public QDialog {
    Q_OBJECT
public:
    explicit Form11(QString settingsFile);

    QRadioButton* Option1() const { return option1_; }
    QRadioButton* Option2() const { return option2_; }
    QPushButton* Command1() const { return command1_; }

private:
    QString settingsFile_;
    QRadioButton* option1_;
    QRadioButton* option2_;
    QPushButton* command1_;
};

// The About window, in English or Russian.
class Form9 : public QDialog {
    Q_OBJECT
public:
    explicit Form9(int uiLanguage, QWidget* parent = nullptr);
    QLabel* Image8() const { return image8_; }

private:
    QLabel* image8_;
};

} // namespace ovantis
