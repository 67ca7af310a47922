package vrml.external.field;

import vrml.external.Node;

public class EventOutMFNode extends EventOutMField {
    public EventOutMFNode() {
    }

    public native Node[] getValue();

    public native Node get1Value(int index);
}
