package vrml.external.field;

// Called after each cascade in which a watched eventOut sent an event.
public interface EventOutObserver {
    void callback(EventOut value, double timeStamp, Object userData);
}
