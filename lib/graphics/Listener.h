#ifndef VYK_GRAPHICS_LISTENER_H
#define VYK_GRAPHICS_LISTENER_H

namespace VYK {

// A receiver of device events: the devices themselves, the drawing context, the plot window,
// the figure and every data plot. `type` names the event ("KeyPress", "ButtonPress", "Expose",
// "Configure", "Redraw", "Idle", ...), `detail` is its event text (empty, never null, when a
// device calls) and `data` the pointer given when the listener was registered.
class Listener {
public:
    virtual ~Listener();
    virtual void callback(const char* type, const char* detail, const void* data) = 0;
};

} // namespace VYK

#endif
