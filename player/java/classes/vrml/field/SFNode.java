package vrml.field;

import vrml.BaseNode;
import vrml.Field;

public class SFNode extends Field {
    // A standalone value of the type's default.
    public SFNode() {
        construct((vrml.BaseNode) null);
    }

    public SFNode(BaseNode node) {
        construct(node);
    }

    private native long construct(BaseNode node);

    public native BaseNode getValue();

    public native void setValue(BaseNode node);
}
