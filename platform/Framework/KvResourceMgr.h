#pragma once

#include "Framework/FrameworkExport.h"

#include <QObject>
#include <QSize>

// Where the product's pictures and data are, and the zoom factor, language and skin that it is shown in.
class MX_FRAMEWORK_EXPORT KvResourceMgr : public QObject
{
    Q_OBJECT

public:
    // For the signals.
    static KvResourceMgr* instance();

    static QString productResourceRoot();
    static QString productDataDir();
    // Diagnostic logs are written only when someone has made this folder.
    static QString testOutputDir();
    static QString previewInitPictruePath();
    static QString previewAudioPicturePath();

    // 1 until the host sets another, which it does before it makes any widget. Readable from any thread.
    static double getZoomDPI();
    static void setZoomDPI(double zoom);
    // A designed size times the zoom factor, cut to whole pixels.
    static int zoomed(int pixels) { return int(pixels * getZoomDPI()); }
    static QSize zoomed(const QSize& size) { return {zoomed(size.width()), zoomed(size.height())}; }

    // A code such as "en": the system's, until the host sets another after installing its translators.
    static QString currentLanguage();
    static void setCurrentLanguage(const QString& code);
    // "French" for "fr", "fre" and "fra"; empty for a code that names no language.
    static QString longLanguage(const QString& code);

    // Makes the style sheet the application's.
    static void setSkin(const QString& name, const QString& styleSheet);

signals:
    void languageChanged(const QString& code);
    void skinChanged(const QString& name);

private:
    KvResourceMgr();

    QString m_language;
};
