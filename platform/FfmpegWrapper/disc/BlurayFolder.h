#pragma once

#include <QString>

#include <memory>

struct bluray;

namespace Engine {

// A disc opened with libbluray, which is shown its tables in either letter case and nothing else. It thus never learns
// of an encryption, and loads no library to undo one.
class BlurayFolder
{
public:
    explicit BlurayFolder(QString root);

    // Null when the root holds no Blu-ray disc.
    bluray* handle() const { return m_handle.get(); }

private:
    Q_DISABLE_COPY_MOVE(BlurayFolder)

    QString m_root;
    std::unique_ptr<bluray, void (*)(bluray*)> m_handle;
};

// Keeps libbluray from writing to the host's standard error.
void silenceLibbluray();

} // namespace Engine
