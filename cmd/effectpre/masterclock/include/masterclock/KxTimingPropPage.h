#pragma once
// What every timing page of the timed effects shares: reading the effect's
// timing properties, refusing an edit (message, stored value shown again),
// and turning an accepted edit or box into an undoable set-field command.
// Texts and messages come from one module per page family.

#include <managers/KxCPropertyPage.h>
#include <uikit/QbMfcEdit.h>

#include <cstddef>

class KxEffect;
class KxSetSFCmd;

// A page's message map: the handler of a control's notification.
template <class T>
struct KxTimingHandler {
    plat::ui::ControlId id;
    int code;
    void (T::*fn)();
};
template <class T, std::size_t N>
bool kxTimingDispatch(T* self, const KxTimingHandler<T> (&map)[N], plat::ui::ControlId id,
                      int code) {
    for (const KxTimingHandler<T>& e : map)
        if (e.id == id && e.code == code) {
            (self->*e.fn)();
            return true;
        }
    return false;
}

class KxTimingPropPage : public KxCPropertyPage {
public:
    // `textModule` names the module of the messages, undo names and tooltips.
    KxTimingPropPage(const QbString& module, unsigned int templateId, const char* textModule);

    KxEffect* getEffect() const { return effect; }

    // Durations are too short when the shortest run cannot hold both eases.
    static bool tooShort(float d, float v, float i, float o) { return d - v < i + o; }

    // What an accepted edit writes: the property and its undo name and
    // tooltip ids.
    struct Target {
        const char* property;
        unsigned int undoId, tipId;
    };
    // The page's duration d, variation v, ease-in i and ease-out o.
    struct Times {
        float d, v, i, o;
    };

protected:
    // Range and the "%.4g" format of every timing edit.
    static void setUpEdit(QbMfcFloatEdit& edit, float low, float high);

    bool hasProperty(const char* name) const;
    // Seconds of a time property; 0 when the effect or the field is missing.
    float seconds(const char* name) const;
    int intProperty(const char* name) const;
    float floatProperty(const char* name) const;

    // Posts message `messageId` and shows the property's stored value again.
    void refuse(QbMfcFloatEdit& edit, const char* property, unsigned int messageId);

    // The timing rules. A duration or its variation: refused with
    // `longerMessage` when v > d (also v = d with `equalRefused`), with
    // `shortMessage` when too short. An ease, when `checked`: refused with
    // `shortMessage` when too short. A cycle c or its variation cv: refused
    // with `message` when cv > c (also cv = c with `equalRefused`).
    void changeDuration(QbMfcFloatEdit& edit, const Target& target, const Times& t,
                        bool equalRefused, unsigned int longerMessage, unsigned int shortMessage);
    void changeEase(QbMfcFloatEdit& edit, const Target& target, const Times& t, bool checked,
                    unsigned int shortMessage);
    void changeCycle(QbMfcFloatEdit& edit, const Target& target, float c, float cv,
                     bool equalRefused, unsigned int message);

    // Each executes one set command for the effect through the document's
    // command manager; true when it ran. Ids 0 leave the command's own names.
    bool setTime(const char* property, float seconds, unsigned int undoId, unsigned int tipId,
                 bool chained = false);
    bool setBool(const char* property, int value, unsigned int undoId, unsigned int tipId,
                 bool chained = false);
    bool setInt32(const char* property, int value, unsigned int undoId, unsigned int tipId);
    bool setFloat(const char* property, float value, unsigned int undoId, unsigned int tipId);

    // A box was clicked: exchanges data, then sets the property to `value`
    // when it differs. True when the command ran.
    bool applyBox(const int& value, const Target& target);

    // The stop-after box's follow-up: turned on with durations too short,
    // the duration grows to the ease times in the same undo step (`grow`
    // names its texts); turned off, the wires leaving the stop-time tap are
    // moved by the wiring view.
    void afterStopAfter(int value, const Times& t, const Target& grow);
    // Hands the effect and its former stop-time tap to the wiring view.
    void rewireStop(long formerStopIndex);

    // The one-shot pages show the easing times; the clock's copies of them
    // follow in the chain of the page's next command, never on showing.
    bool followsEaseTimes = false;
    KxEffect* effect = nullptr;

private:
    bool execute(KxSetSFCmd* cmd, const char* property, unsigned int undoId, unsigned int tipId,
                 bool chained);
    void followEaseTimes();

    QbString textModule;
};
