package vrml.field;

import vrml.BaseNode;
import vrml.MField;

public class MFNode extends MField {
    // A standalone value of the type's default.
    public MFNode() {
        construct(0, (vrml.BaseNode[]) null);
    }

    public MFNode(int size, BaseNode[] nodes) {
        construct(size, nodes);
    }

    public MFNode(BaseNode[] nodes) {
        construct(nodes.length, nodes);
    }

    private native long construct(int size, BaseNode[] nodes);

    public native void getValue(BaseNode[] nodes);

    public native BaseNode get1Value(int index);

    public native void setValue(BaseNode[] nodes);

    public void setValue(int size, BaseNode[] nodes) {
        setValue1(size, nodes);
    }

    private native void setValue1(int size, BaseNode[] nodes);

    public native void set1Value(int index, BaseNode node);

    public native void addValue(BaseNode node);

    public native void insertValue(int index, BaseNode node);
}
