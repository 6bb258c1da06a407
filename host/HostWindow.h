#pragma once

#include <QMainWindow>

class ConversionBar;
class MediaList;

// A small converter made of the library's exported classes. It only places the features and their actions.
class HostWindow : public QMainWindow
{
    Q_OBJECT

public:
    HostWindow();

    MediaList* list() const { return m_list; }

private:
    QWidget* makeSidePanel();
    QWidget* makeBottomBar();
    void placeActions();

    MediaList* m_list;
    ConversionBar* m_conversion;
};
