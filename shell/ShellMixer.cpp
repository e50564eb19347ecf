// The main window's wave mixer, made where the mixer's header does not meet the project's.
#include <exception>

#include "shell/ShellMedia.h"
#include "sound/WaveMixer.h"

namespace mosaro {

void TWaveMixerDeleter::operator()(TWaveMixer* mixer) const { delete mixer; }

TWaveMixerPtr CreateActiveWaveMixer() {
    try {
        TWaveMixerPtr mixer(new TWaveMixer());
        mixer->SetActivated(true);
        return mixer;
    } catch (const std::exception&) {
        // "No wave output devices available" and any other failure to get the device.
        return nullptr;
    }
}

}  // namespace mosaro
