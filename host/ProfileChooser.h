#pragma once

#include <QWidget>

class MediaList;

// The profile that new rows get, and the button that gives it to all rows.
class ProfileChooser : public QWidget
{
    Q_OBJECT

public:
    explicit ProfileChooser(MediaList* list, QWidget* parent = nullptr);
};
