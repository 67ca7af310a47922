import vrml.Event;
import vrml.field.ConstSFFloat;
import vrml.field.SFVec3f;
import vrml.node.Script;

// Moves along x with the fraction it receives: pos = (f, 0, 0).
public class Mover extends Script {
    private SFVec3f pos;

    @Override
    public void initialize() {
        pos = (SFVec3f) getEventOut("pos");
    }

    @Override
    public void processEvent(Event event) {
        float f = ((ConstSFFloat) event.getValue()).getValue();
        pos.setValue(f, 0, 0);
    }
}
