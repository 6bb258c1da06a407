#pragma once

#include <QWidget>

class MediaList;
class MxVideoModelItem;
class QAction;
class QCheckBox;
class QLineEdit;
class QSpinBox;

// The settings of a conversion, and the Convert button, which runs the model's checks and opens the job.
class ConversionBar : public QWidget
{
    Q_OBJECT

public:
    static int defaultParallelLimit();

    explicit ConversionBar(MediaList* list, QWidget* parent = nullptr);

    QAction* const convert;

private:
    void placeControls();
    void chooseFolder();
    void startJob();
    // Both tell the user why they answer nothing.
    QString usableFolder();
    MxVideoModelItem* prepareMerge(const QString& folder);
    static QString mergeRefusal(int reason, const QString& error);
    void refuse(const QString& reason);

    MediaList* m_list;
    QLineEdit* m_folder;
    QCheckBox* m_merge;
    QSpinBox* m_parallelLimit;
};
