package vrml.field;

import vrml.BaseNode;
import vrml.ConstMField;

public class ConstMFNode extends ConstMField {
    // A standalone value of the type's default.
    public ConstMFNode() {
        construct(0, (vrml.BaseNode[]) null);
    }

    public ConstMFNode(int size, BaseNode[] nodes) {
        construct(size, nodes);
    }

    public ConstMFNode(BaseNode[] nodes) {
        construct(nodes.length, nodes);
    }

    private native long construct(int size, BaseNode[] nodes);

    public native void getValue(BaseNode[] nodes);

    public native BaseNode get1Value(int index);
}
