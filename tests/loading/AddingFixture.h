#pragma once

#include "MxProfile/MxFileInputFilter.h"
#include "MxProfile/MxProfileModel.h"
#include "MxVideoEditor/MxVideoModel.h"
#include "support/DialogAnswerer.h"

#include <QEventLoop>

#include <functional>
#include <memory>
#include <random>

// An empty list whose announcements are checked, and a user who reads each list of failures and closes it.
struct AddingFixture
{
    AddingFixture();

    // Returns once every run that has been asked for has ended.
    void waitForRuns() const;
    void add(const QStringList& paths, bool requireAudio = false);

    MxVideoModelItem* row(int position) const;
    // A copy of the MKV profile that can be deleted.
    QModelIndex addUserProfile();

    MxProfileModel profiles;
    MxFileInputFilter filter;
    std::unique_ptr<MxVideoModel> model;
    TestSupport::DialogAnswerer user;
    QStringList failures; // Each as "file name: reason".
};

// A host whose slot waits inside the first insertion or removal that the list announces, as a question would: it does
// what it is given, and then runs an event loop until that many steps of a loader of the class have reached the list's
// thread, or else until the user answers after some milliseconds.
class WaitingHost : public QObject
{
public:
    WaitingHost(MxVideoModel& model, std::function<void()> meanwhile, const char* loaderClass = "", int steps = 0,
                int answerMs = -1);
    bool eventFilter(QObject* receiver, QEvent* event) override;

    bool waited = false;

private:
    void wait();

    std::function<void()> m_meanwhile;
    const char* m_loaderClass;
    int m_stepsLeft;
    int m_answerMs;
    QEventLoop* m_loop = nullptr;
};

// Gives a product parameter another value for the length of a scope.
class ScopedParam
{
public:
    ScopedParam(const QString& key, const QString& value);
    ~ScopedParam();

private:
    QString m_key;
    QString m_before;
};

// One column of the rows directly below the parent.
QStringList columnOf(const MxVideoModelItem* parent, const char* key = MxVideoModelItem::mxvideo_column_name);
// Cut short, or with some bytes changed.
QByteArray damaged(QByteArray bytes, std::mt19937& random);
// The one open dialog of that class, or null.
QDialog* openDialog(const char* className);
