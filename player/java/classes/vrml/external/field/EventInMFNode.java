package vrml.external.field;

import vrml.external.Node;

public class EventInMFNode extends EventIn {
    public EventInMFNode() {
    }

    public native void setValue(Node[] value);

    public native void set1Value(int index, Node value);
}
