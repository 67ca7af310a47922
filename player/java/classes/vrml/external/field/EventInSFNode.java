package vrml.external.field;

import vrml.external.Node;

public class EventInSFNode extends EventIn {
    public EventInSFNode() {
    }

    public native void setValue(Node value);
}
