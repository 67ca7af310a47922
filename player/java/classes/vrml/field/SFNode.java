package vrml.field;

import vrml.BaseNode;
import vrml.Field;

public class SFNode extends Field {
    public SFNode() {
    }

    public SFNode(BaseNode node) {
        construct(node);
    }

    private native long construct(BaseNode node);

    public native BaseNode getValue();

    public native void setValue(BaseNode node);
}
