/*
 * Answers fixed resource and data paths and holds the zoom factor, the language and the skin
 * signal for the whole process. The static methods reach the language and the signals through the
 * one object that instance() makes on first use. The zoom factor lies outside it in an atomic, so
 * reading it does not need that object.
 */
#include "Framework/KvResourceMgr.h"

#include <QApplication>
#include <QLocale>
#include <QStandardPaths>

#include <atomic>

namespace {

std::atomic<double> zoomFactor = 1.0;

// Three-letter codes that Qt does not know, although it knows their two-letter ones: "no" it takes for Norwegian
// Bokmal and "tl" for Filipino.
QString knownLanguageCode(const QString& code)
{
    if (code.compare("nor", Qt::CaseInsensitive) == 0)
        return "no";
    if (code.compare("tgl", Qt::CaseInsensitive) == 0)
        return "tl";
    return code;
}

} // namespace

// Keeps the part before the first hyphen: a system name of "en-US" gives "en".
KvResourceMgr::KvResourceMgr()
    : m_language(QLocale::system().bcp47Name().section('-', 0, 0))
{}

KvResourceMgr* KvResourceMgr::instance()
{
    static KvResourceMgr manager;
    return &manager;
}

QString KvResourceMgr::productResourceRoot()
{
    return ":/product";
}

QString KvResourceMgr::productDataDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/MxVideoEditor";
}

QString KvResourceMgr::testOutputDir()
{
    return productDataDir() + "/diagnostics";
}

QString KvResourceMgr::previewInitPictruePath()
{
    return ":/framework/preview-idle.svg";
}

QString KvResourceMgr::previewAudioPicturePath()
{
    return ":/framework/preview-audio.svg";
}

double KvResourceMgr::getZoomDPI()
{
    return zoomFactor;
}

void KvResourceMgr::setZoomDPI(double zoom)
{
    zoomFactor = zoom;
}

QString KvResourceMgr::currentLanguage()
{
    return instance()->m_language;
}

void KvResourceMgr::setCurrentLanguage(const QString& code)
{
    // Stored before the signal goes out, so that a slot that asks currentLanguage() gets the new
    // code.
    instance()->m_language = code;
    emit instance()->languageChanged(code);
}

QString KvResourceMgr::longLanguage(const QString& code)
{
    const QLocale::Language language =
        QLocale::codeToLanguage(knownLanguageCode(code.section('-', 0, 0)), QLocale::AnyLanguageCode);
    // languageToString() has a text even for AnyLanguage, the answer to an unknown code, so that
    // case is turned into an empty string here.
    return language == QLocale::AnyLanguage || language == QLocale::C ? QString() : QLocale::languageToString(language);
}

void KvResourceMgr::setSkin(const QString& name, const QString& styleSheet)
{
    qApp->setStyleSheet(styleSheet);
    emit instance()->skinChanged(name);
}
