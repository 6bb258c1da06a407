/*
 * Gives the loading tests a list model with profiles, a file filter and a dialog answerer that
 * collects the reported failures. Files are added and waited for in one call, so a test can read
 * rows straight afterwards. The helpers beside it damage file contents, set a parameter for a
 * scope, find open dialogs and hold up the model in the middle of a row change.
 */
#include "loading/AddingFixture.h"

#include "Framework/KvProductInfo.h"
#include "MxVideoEditor/loading/AddRun.h"
#include "MxVideoEditor/model/MxVideoModelItemContainer.h"
#include "support/TestMain.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QFileInfo>
#include <QTableWidget>
#include <QTimer>

using namespace TestSupport;

AddingFixture::AddingFixture()
    : model(std::make_unique<MxVideoModel>())
{
    // The null entry marks the end of the list.
    const char* const columns[] = {MxVideoModelItem::mxvideo_column_name, nullptr};
    model->setShownColumns(columns);
    model->setProfileModel(&profiles);
    model->setFileInputFilter(&filter);
    // Checks the model's consistency whenever it signals a change. The model is also its parent,
    // so both go together.
    new QAbstractItemModelTester(model.get(), model.get());

    user.on("MxAddFileResultDlg", [this](QDialog* dialog) {
        const auto* table = child<QTableWidget>(dialog, "tblFailedFiles");
        for (int i = 0; i < table->rowCount(); ++i)
            failures << QFileInfo(table->item(i, 0)->text()).fileName() + ": " + table->item(i, 1)->text();
        press("btnOK")(dialog);
    });
}

void AddingFixture::waitForRuns() const
{
    // A run counts as going on for as long as it is a direct child of the model.
    QVERIFY(QTest::qWaitFor([this] { return !model->findChild<AddRun*>({}, Qt::FindDirectChildrenOnly); }, Patience));
}

void AddingFixture::add(const QStringList& paths, bool requireAudio)
{
    model->appendFiles(paths, requireAudio, profiles.defaultIndex(), nullptr);
    waitForRuns();
}

MxVideoModelItem* AddingFixture::row(int position) const
{
    MxVideoModelItem* found = model->rootItem()->item(position);
    // Ends the whole program with the collected failures, so callers never get a null row.
    if (!found)
        qFatal("The list has no row %d. Failures: %s", position, qPrintable(failures.join("; ")));
    return found;
}

QModelIndex AddingFixture::addUserProfile()
{
    return profiles.addUserProfile(*profiles.profileByModelIndex(profiles.indexByName("MKV")));
}

ScopedParam::ScopedParam(const QString& key, const QString& value)
    : m_key(key)
    , m_before(KvProductInfo::extendParam(key))
{
    KvProductInfo::setExtendParam(key, value);
}

ScopedParam::~ScopedParam()
{
    KvProductInfo::setExtendParam(m_key, m_before);
}

QStringList columnOf(const MxVideoModelItem* parent, const char* key)
{
    QStringList texts;
    for (int i = 0; i < parent->itemCount(); ++i)
        texts << parent->item(i)->data(key, Qt::DisplayRole).toString();
    return texts;
}

QByteArray damaged(QByteArray bytes, std::mt19937& random)
{
    // One time in four the data is cut to a random shorter length, possibly to nothing. The input
    // must not be empty, as its size is the divisor.
    if (random() % 4 == 0)
        return bytes.left(qsizetype(random() % bytes.size()));

    // Padding is left alone, since changing it would change nothing.
    for (qsizetype left = 1 + random() % 24; left > 0;) {
        const qsizetype at = qsizetype(random() % bytes.size());
        // A place is skipped if it starts eight zero bytes. Fewer than eight remain near the end,
        // so a place there always counts and the loop ends even on zeros alone.
        if (bytes.mid(at, 8).count('\0') < 8) {
            bytes[at] = char(random());
            --left;
        }
    }
    return bytes;
}

QDialog* openDialog(const char* className)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // The cast is unchecked, so className has to name QDialog or a class derived from it.
        if (widget->isVisible() && widget->inherits(className))
            return static_cast<QDialog*>(widget);
    }
    return nullptr;
}

WaitingHost::WaitingHost(MxVideoModel& model, std::function<void()> meanwhile, const char* loaderClass, int steps,
                         int answerMs)
    : m_meanwhile(std::move(meanwhile))
    , m_loaderClass(loaderClass)
    , m_stepsLeft(steps)
    , m_answerMs(answerMs)
{
    connect(&model, &MxVideoModel::rowsAboutToBeInserted, this, &WaitingHost::wait);
    connect(&model, &MxVideoModel::rowsAboutToBeRemoved, this, &WaitingHost::wait);
    qApp->installEventFilter(this);
}

void WaitingHost::wait()
{
    // The flag is set before the callback runs, so row changes made by it or during the loop do
    // not enter here again.
    if (std::exchange(waited, true))
        return;
    m_meanwhile();
    if (m_stepsLeft == 0)
        return;
    QEventLoop loop;
    m_loop = &loop;
    // A negative time sets no limit, and only the counted steps end the loop.
    if (m_answerMs >= 0)
        QTimer::singleShot(m_answerMs, &loop, &QEventLoop::quit);
    loop.exec();
    // The loop lives on this stack, so the filter must not find it afterwards.
    m_loop = nullptr;
}

// A step reaches the loader as a queued call. The loop ends once the last one counted has been delivered.
bool WaitingHost::eventFilter(QObject* receiver, QEvent* event)
{
    // The filter sees a call before its receiver does. Quitting is queued so that the last counted
    // step is still delivered: with two steps, the second one queues it.
    if (m_loop && event->type() == QEvent::MetaCall && receiver->inherits(m_loaderClass) && --m_stepsLeft == 0)
        QMetaObject::invokeMethod(m_loop, &QEventLoop::quit, Qt::QueuedConnection);
    return false;
}
