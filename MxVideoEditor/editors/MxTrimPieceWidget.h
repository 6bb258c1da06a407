#pragma once

#include <QFrame>
#include <QImage>
#include <QPointer>

#include <memory>

class MxTrimPieceListView;
class MxVideoModelItem;

namespace Ui {
class MxTrimPieceWidget;
}

// One row of the trim dialog's segment list: a picture, a range of the source in whole seconds, and three buttons.
class MxTrimPieceWidget : public QFrame
{
    Q_OBJECT

public:
    enum Button { RemoveButton = 0, UpButton = 1, DownButton = 2 };

    explicit MxTrimPieceWidget(QWidget* parent = nullptr);
    ~MxTrimPieceWidget() override;

    void initPiece(const QString& title, int total, int start, int end, int minLength, MxVideoModelItem* sourceSegment);

    int trimStart() const { return m_trimStart; }
    int trimEnd() const { return m_trimEnd; }
    // The list's segment that this row was loaded from; null for a row made in the dialog.
    MxVideoModelItem* sourceSegment() const;

    // A real frame shows the segment's start; any other picture is a placeholder.
    void setThumbnail(const QImage& picture, bool realFrame);
    QImage thumbnail() const { return m_thumbnailImage; }
    bool isRealFrame() const { return m_isRealFrame; }

    void setTitle(const QString& title);
    // Shows the times in editors instead of labels.
    void setEditMode(bool editing);
    void updateButtonState(bool locked, const MxTrimPieceListView* list);

public slots:
    // These store the value unchecked and emit nothing.
    void onTrimStartChanged(int start);
    void onTrimEndChanged(int end);

signals:
    // The user changed a time in one of the editors.
    void trimStartChanged(int start);
    void trimEndChanged(int end);

    void itemClicked(MxTrimPieceWidget* piece);
    void btnClicked(MxTrimPieceWidget* piece, int button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void onTimeTrimStartChanged(const QTime& time);
    void onTimeTrimEndChanged(const QTime& time);
    void onTimeTrimDurationChanged(const QTime& time);
    void onBtnRemoveClicked();
    void onBtnUpClicked();
    void onBtnDownClicked();

private:
    void editEnd(int wanted);
    void updateTrimStartDisplay();
    void updateTrimEndDisplay();
    void updateDurationDisplay();

    std::unique_ptr<Ui::MxTrimPieceWidget> m_ui;
    int m_totalLength = 0;
    int m_trimStart = 0;
    int m_trimEnd = 0;
    int m_minLength = 0;
    bool m_isRealFrame = false;
    QImage m_thumbnailImage;
    QPointer<MxVideoModelItem> m_sourceSegment;
};
