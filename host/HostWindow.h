#pragma once

#include <QMainWindow>

class ConversionBar;
class MediaList;

// A small converter made of the library's exported classes. It only places the features and their actions.
class HostWindow : public QMainWindow
{
    Q_OBJECT

public:
    // For a screen of the given size, or with none given, for the one that the window opens on.
    explicit HostWindow(const QSize& screen = {});

    // Sets the largest zoom factor, from 1 up to the wanted one, at which the window and every dialog that it or the
    // library opens fit the given size, and applies the skin at it. Least sizes grow with the zoom, so windows made
    // afterwards fit. Answers the zoom.
    static double applyZoomThatFits(double wanted, const QSize& available);

    MediaList* list() const { return m_list; }

private:
    QWidget* makeSidePanel(bool beside);
    QWidget* makeBottomBar();
    void placeActions();

    MediaList* m_list;
    ConversionBar* m_conversion;
};
