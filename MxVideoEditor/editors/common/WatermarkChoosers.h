#pragma once

#include <QColor>
#include <QCoreApplication>
#include <QFont>

#include <array>
#include <optional>

// The dialogs in which the user picks a watermark's font, colour and picture. Each answers nothing when cancelled.
class WatermarkChoosers
{
    Q_DECLARE_TR_FUNCTIONS(WatermarkChoosers)

public:
    using CustomColors = std::array<QRgb, 16>;

    // Each editor has its own translation context and its own custom colours, which outlive it.
    WatermarkChoosers(QWidget* editor, const char* context, CustomColors& customColors);

    std::optional<QFont> chooseFont(const QFont& current) const;
    std::optional<QColor> chooseColor(const QColor& current) const;
    // A picture that the engine could not use is refused with a message.
    std::optional<QString> choosePicture(const QString& current) const;

private:
    QString translated(const char* text) const;
    QString pictureFilters() const;

    QWidget* m_editor;
    const char* m_context;
    CustomColors& m_customColors;
};
