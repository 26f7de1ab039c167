// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "awake/ScreenAwake.h"

#include <QEvent>
#include <QObject>
#include <QVariant>

namespace awake {

namespace {

// Tells the hold whenever the window it watches is minimised or given back. The state is read
// through the widget's own property, so that this room needs no widgets.
class MinimisedWatch final : public QObject {
public:
    MinimisedWatch(ScreenAwake& awake, QObject& window) : QObject(&window), awake_(&awake) {
        window.installEventFilter(this);
        tell(window);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange) {
            tell(*watched);
        }
        return false;
    }

private:
    void tell(const QObject& window) const {
        awake_->setMinimised(window.property("minimized").toBool());
    }

    ScreenAwake* awake_;
};

} // namespace

ScreenAwake::ScreenAwake(AwakeHolds holds) : holds_(std::move(holds)) {}

ScreenAwake::~ScreenAwake() {
    fullScreen_ = false;
    audienceViewShown_ = false;
    update();
}

void ScreenAwake::setFullScreen(bool fullScreen) {
    fullScreen_ = fullScreen;
    update();
}

void ScreenAwake::setAudienceViewShown(bool shown) {
    audienceViewShown_ = shown;
    update();
}

void ScreenAwake::setMinimised(bool minimised) {
    minimised_ = minimised;
    update();
}

void ScreenAwake::followMinimised(QObject& window) {
    new MinimisedWatch(*this, window);
}

void ScreenAwake::setCounting(bool counting) {
    counting_ = counting;
    update();
}

void ScreenAwake::update() {
    const bool wanted = counting_ && ((fullScreen_ && !minimised_) || audienceViewShown_);
    if (wanted == held_) {
        return;
    }
    held_ = wanted;
    for (const auto& hold : holds_) {
        if (held_) {
            hold->hold();
        } else {
            hold->release();
        }
    }
}

} // namespace awake
