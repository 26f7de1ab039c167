// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audience/AudienceView.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace audience {

namespace {

// The banner's band is at most this share of the height; the count keeps the rest.
constexpr int bannerShare = 4;

} // namespace

AudienceView::AudienceView(const AudienceLook& look)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      count_(new TextPanel(look.count, *this)), banner_(new TextPanel(look.banner, *this)) {
    setObjectName(QStringLiteral("audienceView"));
    count_->setObjectName(QStringLiteral("audienceCount"));
    banner_->setObjectName(QStringLiteral("audienceBanner"));
    setWindowTitle(look.title);
    banner_->setShownText(look.bannerText);
    banner_->hide();
    // The operator window is the program: closing it ends the program, this view with it.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The operator keeps the keyboard when the view opens.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::ClickFocus);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, look.count.background);
    setPalette(palette);
    setAutoFillBackground(true);
    arrange();
}

void AudienceView::setCount(const QString& count) {
    count_->setShownText(count);
}

void AudienceView::setBannerVisible(bool visible) {
    banner_->setVisible(visible);
    arrange();
}

void AudienceView::keyPressEvent(QKeyEvent* event) {
    event->accept();
}

void AudienceView::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    emit closedByUser();
}

void AudienceView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void AudienceView::arrange() {
    const int band = banner_->isVisibleTo(this) ? height() / bannerShare : 0;
    count_->setGeometry(0, 0, width(), height() - band);
    banner_->setGeometry(0, height() - band, width(), band);
}

} // namespace audience
