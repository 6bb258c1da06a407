/*
 * Shows a modal message with an icon and standard buttons, and returns the button chosen. The
 * public functions differ in icon and text format and all go through run(), which builds the box,
 * waits in exec() and turns the dialog's result into a button.
 */
#include "Framework/KvMessageBox.h"

#include "Framework/KvResourceMgr.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

// Adds a named frame to the parent layout and returns the frame's own layout, so that calls can be
// nested. The object name lets a style sheet address the frame.
QBoxLayout* addFrame(QBoxLayout* parent, const QString& name, QBoxLayout::Direction direction)
{
    auto* frame = new QFrame;
    frame->setObjectName(name);
    parent->addWidget(frame);
    auto* layout = new QBoxLayout(direction, frame);
    layout->setContentsMargins({});
    return layout;
}

} // namespace

KvMessageBox::KvMessageBox(QWidget* parent, QStyle::StandardPixmap icon, const QString& title, const QString& text,
                           Qt::TextFormat format)
    : KvDialogBase(parent)
    , m_buttonBox(new QDialogButtonBox)
{
    setWindowTitle(title);

    auto* picture = new QLabel;
    picture->setPixmap(style()->standardIcon(icon, nullptr, this).pixmap(KvResourceMgr::zoomed(32)));

    auto* message = new QLabel;
    message->setObjectName("labelMessage");
    message->setTextFormat(format);
    message->setText(text);
    message->setWordWrap(true);
    message->setOpenExternalLinks(true);
    // Wrapped text has no natural width of its own, so this keeps it from becoming a narrow
    // column.
    message->setMinimumWidth(KvResourceMgr::zoomed(360));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins({});
    // Keeps the dialog at the size its content asks for, so the user cannot resize it.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    QBoxLayout* client = addFrame(outer, "kvDialogExClient", QBoxLayout::TopToBottom);
    QBoxLayout* content = addFrame(client, "frmContent", QBoxLayout::LeftToRight);
    const int gap = KvResourceMgr::zoomed(12);
    content->setContentsMargins(gap, gap, gap, gap);
    content->setSpacing(gap);
    content->addWidget(picture, 0, Qt::AlignTop);
    content->addWidget(message, 1);
    addFrame(client, "frmButtonBoxBackGround", QBoxLayout::LeftToRight)->addWidget(m_buttonBox);

    // The dialog's result is the value of the button itself, which run() converts back. Standard
    // buttons are not 0, so they cannot be confused with Rejected.
    connect(m_buttonBox, &QDialogButtonBox::clicked, this,
            [this](QAbstractButton* button) { done(m_buttonBox->standardButton(button)); });
    postCreateDerivedDialog(true, false, nullptr);
}

KvMessageBox::Button KvMessageBox::run(QWidget* parent, QStyle::StandardPixmap icon, const QString& title,
                                       const QString& text, Qt::TextFormat format, Buttons buttons,
                                       Button defaultButton, Button escapeButton)
{
    // On the heap: a parent that is destroyed while the box is open deletes the box with it, and a box on the stack
    // would then be deleted twice. A box that went that way counts as left without an answer.
    QPointer<KvMessageBox> box = new KvMessageBox(parent, icon, title, text, format);
    box->m_buttonBox->setStandardButtons(buttons);
    // A default that is not among the buttons gives null here, and the choice is then left to Qt.
    if (QPushButton* button = box->m_buttonBox->button(defaultButton)) {
        button->setDefault(true);
        button->setFocus();
    }
    const int answer = box->exec();
    // The pointer has to be checked before the box is touched again, as exec() may return after
    // its deletion.
    if (!box)
        return escapeButton;
    delete box;
    // Escape and the window's close button end in Rejected, which stands for the caller's escape
    // button.
    return answer == Rejected ? escapeButton : Button(answer);
}

KvMessageBox::Button KvMessageBox::information(QWidget* parent, const QString& title, const QString& text,
                                               Buttons buttons, Button defaultButton, Button escapeButton)
{
    return run(parent, QStyle::SP_MessageBoxInformation, title, text, Qt::PlainText, buttons, defaultButton,
               escapeButton);
}

KvMessageBox::Button KvMessageBox::critical(QWidget* parent, const QString& title, const QString& text, Buttons buttons,
                                            Button defaultButton, Button escapeButton)
{
    return run(parent, QStyle::SP_MessageBoxCritical, title, text, Qt::PlainText, buttons, defaultButton, escapeButton);
}

// Only here can the caller choose the text format; the other two show markup as plain characters.
KvMessageBox::Button KvMessageBox::question(QWidget* parent, const QString& title, const QString& text, Buttons buttons,
                                            Button defaultButton, Button escapeButton, Qt::TextFormat format)
{
    return run(parent, QStyle::SP_MessageBoxQuestion, title, text, format, buttons, defaultButton, escapeButton);
}
