#pragma once

#include "MxVideoEditor/MxVideoConverter.h"

#include <memory>

class KvVideoViewer;
class QLabel;
class QMovie;

namespace Ui {
class MxVideoConverter;
}

// The widgets of a converter: its three pages, and the picture or animation of each status.
class ConverterDisplay
{
public:
    enum Page { ViewerPage, BlackPage, StatusPage };

    explicit ConverterDisplay(QFrame* frame);
    ~ConverterDisplay();

    KvVideoViewer* viewer() const;
    void showPage(Page page);
    void drawStatus(MxVideoConverter::Status status);
    void stopAnimation();

private:
    void showAnimation(const QString& name);
    void showPicture(const QString& name);
    void showOverlay(const QString& text);

    std::unique_ptr<Ui::MxVideoConverter> m_ui;
    std::unique_ptr<QMovie> m_statusMovie;
    QLabel* m_overlayLabel = nullptr;
};
