#pragma once

#include <QString>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QTimer;
class QWidget;

// Reaches a shown window's widgets by their control names, as a user would see them.
class WindowProbe {
public:
    // The program's one top-level window, Form1.
    WindowProbe();

    [[nodiscard]] QWidget& form() const { return *form_; }
    [[nodiscard]] QLabel& label(const QString& name) const;
    [[nodiscard]] QAbstractButton& button(const QString& name) const;
    [[nodiscard]] QLineEdit& textBox(const QString& name) const;
    [[nodiscard]] QTimer& ticker() const;

    [[nodiscard]] QString caption(const QString& labelName) const;
    // Whether the widget shows on the window: its own flag, the window being shown.
    [[nodiscard]] bool shows(const QString& name) const;

    // Delivers one timer event to Timer1, as the event loop does once a second; false when the
    // ticker is not running, so that nothing is fired that would not fire.
    [[nodiscard]] bool fireTicker() const;
    // A left click at the centre of the button, as a user makes it.
    void click(const QString& buttonName) const;

private:
    QWidget* form_;
};
