/*
 * Drives either the six-page dialog or the classic editor through synthetic mouse and key events,
 * so that tests can share one vocabulary. The constructor builds, loads and shows the chosen
 * window; the other members find controls in it by object name. dialog() and classic() cast that
 * window, and the null that one of them returns is what the branching methods decide on. A control
 * has to be visible before it is clicked, typed into or chosen from, so open() comes first for a
 * control on another page. Two free functions convert the edited row to a file and list the
 * temporary pictures.
 */
#pragma once

#include "CommonCtrls/KvVideoOperationViewer.h"
#include "Framework/KvSettings.h"
#include "MxVideoEditor/MxVideoEditDialog.h"
#include "MxVideoEditor/MxVideoEditor.h"
#include "MxVideoEditor/MxVideoModel.h"
#include "MxVideoEditor/MxVideoModelItem.h"
#include "support/Conversions.h"
#include "support/MediaChecks.h"
#include "support/TestMain.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>

namespace TestSupport {

// Works either editor with the mouse and the keyboard. Controls are named as in the forms.
class EditorDriver
{
public:
    enum Kind { SixPage, Classic };

    // The item must already be in a model, since its row is looked up there. Loading comes before
    // showing, and the constructor returns once the window is exposed, so that events can be sent
    // at once.
    EditorDriver(Kind kind, MxVideoModelItem* item)
        : m_row(item->model()->itemIndex(item))
    {
        if (kind == SixPage) {
            m_window = std::make_unique<MxVideoEditDialog>();
            dialog()->init(item->model(), m_row, EditPage::Rotate);
        } else {
            m_window = std::make_unique<MxVideoEditor>();
            classic()->Init(m_row, MxVideoEditor::EffectTab);
        }
        m_window->show();
        if (!QTest::qWaitForWindowExposed(window(), Patience))
            qFatal("The editor does not show");
        QCoreApplication::processEvents();
    }

    QWidget* window() const { return m_window.get(); }
    MxVideoEditDialog* dialog() const { return qobject_cast<MxVideoEditDialog*>(window()); }
    MxVideoEditor* classic() const { return qobject_cast<MxVideoEditor*>(window()); }

    template <typename Widget = QWidget>
    Widget* find(const QString& name) const
    {
        return child<Widget>(window(), name);
    }
    KvVideoOperationViewer* sourceViewer() const
    {
        return find<KvVideoOperationViewer>(dialog() ? "frmOrgVideoViewer" : "wdgOrgVideo");
    }
    KvVideoOperationViewer* outputViewer() const
    {
        return find<KvVideoOperationViewer>(dialog() ? "frmOutVideoViewer" : "wdgOutVideo");
    }

    int value(const QString& spin) const { return find<QSpinBox>(spin)->value(); }
    QString text(const QString& label) const { return find<QLabel>(label)->text(); }
    // The name that the four boxes begin with.
    QRect rect(const QString& spins) const
    {
        // With "spinCrop" this reads spinCropLeft, spinCropTop, spinCropWidth and spinCropHeight,
        // in the order QRect takes them.
        return {value(spins + "Left"), value(spins + "Top"), value(spins + "Width"), value(spins + "Height")};
    }

    void open(const QString& page) const
    {
        if (dialog())
            click("btn" + page);
        else
            find<QTabWidget>("tabVideoEdit")->setCurrentWidget(find("page" + page));
        QCoreApplication::processEvents();
    }

    // On the left, where a check box has its box.
    void click(const QString& name) const
    {
        QWidget* button = shown(name);
        QTest::mouseClick(button, Qt::LeftButton, {}, {8, button->height() / 2});
    }

    // Replaces the content key by key, and leaves the field.
    void type(const QString& name, const QVariant& content) const
    {
        QWidget* field = shown(name);
        // Selecting everything first makes the one Delete empty the field, whatever it held.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, content.toString());
        // Sent straight to the field, so that it finishes editing even if the window system never
        // gave it the focus.
        QFocusEvent leave(QEvent::FocusOut);
        QCoreApplication::sendEvent(field, &leave);
    }

    void choose(const QString& name, const QString& entry) const
    {
        auto* list = static_cast<QComboBox*>(shown(name));
        // Signed number of steps: from entry 1 to entry 4 it is 3, hence three Down keys; the
        // other way it is -3, hence three Up keys.
        const int distance = list->findText(entry) - list->currentIndex();
        for (int step = 0; step < qAbs(distance); ++step)
            QTest::keyClick(list, distance > 0 ? Qt::Key_Down : Qt::Key_Up);
    }

    // The second point is a distance, not a place: from (10, 5) by (20, 0) releases at (30, 5).
    static void drag(QWidget* widget, const QPointF& from, const QPointF& by)
    {
        QTest::mousePress(widget, Qt::LeftButton, {}, from.toPoint());
        QTest::mouseMove(widget, (from + by).toPoint());
        QTest::mouseRelease(widget, Qt::LeftButton, {}, (from + by).toPoint());
    }

    bool isModified() const { return dialog() ? find("btnApply")->isEnabled() : classic()->isParamsChanged(); }

    void apply() const
    {
        // The condition is classic(); the flag is declared here merely because GetEditParams takes
        // a variable for it.
        if (bool applyToAll = false; classic())
            classic()->GetEditParams(m_row, applyToAll);
        else
            click("btnApply");
    }

    void resetAll() const { dialog() ? click("btnRestoreAll") : classic()->resetAll(); }

private:
    // Ends the program for a hidden control, because synthetic events would reach it even where a
    // user could not.
    QWidget* shown(const QString& name) const
    {
        if (!find(name)->isVisible())
            qFatal("%s is not shown", qPrintable(name));
        return find(name);
    }

    // Persistent, so that it still points to the same row after others are inserted, moved or
    // removed.
    QPersistentModelIndex m_row;
    std::unique_ptr<QWidget> m_window;
};

// Converts the row as its first output says, and answers the file.
inline QString converted(const MxVideoModelItem* item)
{
    const QString path = newFolder() + "/converted.mp4";
    // A copy, so that the new target does not end up in the row's own output.
    COOutput output = *item->output(0, false);
    output.target = outputTo(path).target;
    const Outcome outcome = convert(output, {*item->input()});
    if (outcome.failed)
        qFatal("The conversion failed: %s", qPrintable(outcome.log.right(900)));
    return path;
}

inline QStringList temporaryPictures()
{
    return QDir(KvSettings::instance()->outputTempDir()).entryList({"*.png"});
}

} // namespace TestSupport
