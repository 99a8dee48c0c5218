#include "MediaModule.h"

#include "paths/Paths.h"
#include "platform/NativeFileName.h"

#include <QLoggingCategory>

#include <mutex>

#include <dlfcn.h>
#include <fcntl.h>

namespace ovantis {
namespace {

Q_LOGGING_CATEGORY(lcMediaModule, "ovantis.media", QtWarningMsg)

QByteArray ModulePath() { return EncodeFileName(ProgramFolder() + QLatin1String(kMediaModuleName)); }

// The module's file beside the program, opened once for the process (-1: none there).
int KeptModuleFile()
{
    static const int descriptor = ::open(ModulePath().constData(), O_RDONLY | O_CLOEXEC);
    return descriptor;
}

// The file kept open at the start, through the process's own descriptor of it; the path
// beside the program when none was kept.
QByteArray PathToLoad()
{
    const int descriptor = KeptModuleFile();
    return descriptor >= 0 ? "/proc/self/fd/" + QByteArray::number(descriptor) : ModulePath();
}

} // namespace

void KeepMediaModuleFile() { KeptModuleFile(); }

MakePlaybinFunction MediaModule()
{
    static std::mutex mutex;
    std::lock_guard guard(mutex);
    static MakePlaybinFunction make = nullptr; // the module stays loaded: GStreamer cannot be unloaded
    if (make)
        return make;
    void* module = ::dlopen(PathToLoad().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        qCWarning(lcMediaModule) << "no media module:" << ::dlerror();
        return nullptr;
    }
    make = reinterpret_cast<MakePlaybinFunction>(::dlsym(module, kMakePlaybinSymbol));
    if (!make) {
        qCWarning(lcMediaModule) << "the media module is of another version: it has no" << kMakePlaybinSymbol;
        ::dlclose(module);
    }
    return make;
}

} // namespace ovantis
