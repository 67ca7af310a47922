package vrml.external.field;

import vrml.external.Node;

public class EventOutSFNode extends EventOut {
    public EventOutSFNode() {
    }

    public native Node getValue();
}
