#pragma once

#include <QFrame>
#include <QImage>

// Shows video frames, or a still picture in their place, as large as they fit on a black ground.
class KvVideoViewer : public QFrame
{
    Q_OBJECT

public:
    enum AspectRatio { Standard4x3 = 1, Wide16x9 = 2 };

    explicit KvVideoViewer(QWidget* parent = nullptr);

    // The size in which to ask for frames of this size and display aspect ratio (0:0 for square pixels): the largest
    // that fits the viewer, or the one of the given width. Both sides are even; an empty frame gives 0 x 0.
    QSize calcVideoHint(const QSize& frame, int aspectNum, int aspectDen) const;
    static QSize calcVideoHint(int width, const QSize& frame, int aspectNum, int aspectDen);

    // The shape in which frames are drawn. A split frame holds two eyes, side by side or top and bottom: squeezed into
    // that shape when half is set, else each of that shape.
    void setInputVideo(const QSize& size, bool split, bool topBottom, bool half);
    void update3DInput(bool split, bool topBottom, bool half);

    // The still picture hides the frames until it is cleared.
    void setStaticPicture(const QString& path);
    void clearStaticPicture();
    bool hasStaticPicture() const { return !m_staticPicture.isNull(); }

    // The still picture when there is one, else the last frame; null when the viewer is blank.
    QImage shownPicture() const { return hasStaticPicture() ? m_staticPicture : m_frame; }

    // Forgets the frame, the still picture and the input's shape.
    virtual void reset();

    // The shape that the viewer asks of its layout, an AspectRatio; it starts wide. The height follows the width only
    // when the size policy says so.
    void setAspectRatio(int ratio);
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void onUpdateVideo(const QImage& frame);
    void clearVideo();

signals:
    void widgetSizeChanged(const QSize& size);

protected:
    // The shape of a picture on the screen.
    static QSizeF displayShape(const QSize& frame, int aspectNum, int aspectDen);

    // Where the picture of the first eye is drawn; for a flat video that is the whole frame.
    QRectF firstEyeRect() const;
    // The shape of one picture while setInputVideo() has given none.
    virtual QSizeF fallbackShape() const;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRectF videoRect() const;
    QRectF fittedRect(const QSizeF& shape) const;

    QImage m_frame;
    QImage m_staticPicture;
    QSize m_inputSize;
    bool m_split = false;
    bool m_topBottom = false;
    bool m_half = false;
    int m_aspectRatio = Wide16x9;
};
