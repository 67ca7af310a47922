package vrml.field;

import vrml.BaseNode;
import vrml.ConstField;

public class ConstSFNode extends ConstField {
    // A standalone value of the type's default.
    public ConstSFNode() {
        construct((vrml.BaseNode) null);
    }

    public ConstSFNode(BaseNode node) {
        construct(node);
    }

    private native long construct(BaseNode node);

    public native BaseNode getValue();
}
